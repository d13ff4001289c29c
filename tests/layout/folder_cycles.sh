#!/usr/bin/env bash
# No folder of src/ includes, through any chain of folders, a header of a folder that includes
# its own: the folders stay layered. A failure prints every edge between folders and the loops
# found. Arguments: the source folder and the build folder.
#
# One loop is still known and listed here, to be taken off once it is gone (the check fails
# then, so the list cannot go stale): sand.h includes entities.h (the sand's entity interplay
# and the bins' container launch need the entity table), while the director and the entity
# behaviours call the sand automaton and the bins.
set -euo pipefail
FOLDER_EDGES_ALLOWED="sand->entities" bash "$1/scripts/folder_edges.sh" "$1"
