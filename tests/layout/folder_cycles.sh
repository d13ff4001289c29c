#!/usr/bin/env bash
# No folder of src/ includes, through any chain of folders, a header of a folder that includes
# its own: the folders stay layered. A failure prints every edge between folders and the loops
# found. Arguments: the source folder and the build folder.
set -euo pipefail
bash "$1/scripts/folder_edges.sh" "$1"
