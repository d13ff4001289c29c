// make_assets — draws every picture and image font of the game and writes its shaders.
//
//   make_assets [OUTPUT_FOLDER] [--contact-sheet FILE] [--icons FOLDER]
//
// Writes OUTPUT_FOLDER/gfx/*.png and OUTPUT_FOLDER/shaders/*.fs (default folder: assets), and with
// --icons the desktop icon as FOLDER/<N>x<N>/apps/briskvane.png, the hicolor theme's layout.
// Everything is drawn from code with fixed seeds, so the same command writes the same bytes.
// The contact sheet shows every picture at the scale the game draws it and every font with
// the game's own texts, for looking at; it is not one of the game's files.
#include "contact_sheet.h"
#include "fonts.h"
#include "pictures.h"
#include "shaders.h"

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

bool Save(const std::string &path, const Canvas &c)
{
    if (WritePng(path, c)) return true;
    std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
    return false;
}

bool MakeFolder(const std::string &path)
{
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "make_assets: cannot create %s\n", path.c_str());
    return false;
}

bool WritePictures(const std::string &gfx)
{
    bool ok = Save(gfx + "/tex_title.png", MakeTitleLogo());
    ok = Save(gfx + "/tex_title_bg.png", MakeTitleBackground()) && ok;
    ok = Save(gfx + "/tex_summary_bg.png", MakeSummaryBackground()) && ok;
    for (int i = 1; i <= 4; i++) ok = Save(gfx + "/tex_emoji_" + std::to_string(i) + ".png", MakeEmoji(i)) && ok;
    ok = Save(gfx + "/tex_32x.png", MakeSpriteSheet()) && ok;
    ok = Save(gfx + "/box_tex.png", MakeBoxTexture()) && ok;
    ok = Save(gfx + "/tex_clouds.png", MakeClouds()) && ok;
    ok = Save(gfx + "/tex_container.png", MakeBinFrame()) && ok;
    ok = Save(gfx + "/tex_moai.png", MakeBinPicture()) && ok;
    ok = Save(gfx + "/tex_aura.png", MakeAura()) && ok;
    ok = Save(gfx + "/tex_stars.png", MakeStars()) && ok;
    ok = Save(gfx + "/tex_stripes.png", MakeStripes()) && ok;
    return ok;
}

bool WriteFonts(const std::string &gfx)
{
    bool ok = Save(gfx + "/noop_01.png", FontImage(BuildFont(FONT_MAIN)));
    ok = Save(gfx + "/3x_square.png", FontImage(BuildFont(FONT_SQUARE))) && ok;
    ok = Save(gfx + "/7x_buck.png", FontImage(BuildFont(FONT_BUCK))) && ok;
    ok = Save(gfx + "/c_font.png", FontImage(BuildFont(FONT_SPARE))) && ok;
    return ok;
}

bool WriteIcons(const std::string &icons)
{
    if (!MakeFolder(icons)) return false;
    bool ok = true;
    for (int size : ICON_SIZES) {
        std::string folder = icons + "/" + std::to_string(size) + "x" + std::to_string(size);
        if (!MakeFolder(folder) || !MakeFolder(folder + "/apps")) return false;
        ok = Save(folder + "/apps/briskvane.png", MakeIcon(size)) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string out = "assets", sheet, icons;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) sheet = argv[++i];
        else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc) icons = argv[++i];
        else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: make_assets [OUTPUT_FOLDER] [--contact-sheet FILE] [--icons FOLDER]\n");
            return 2;
        } else out = argv[i];
    }
    if (!MakeFolder(out) || !MakeFolder(out + "/gfx") || !MakeFolder(out + "/shaders")) return 1;
    bool ok = WritePictures(out + "/gfx");
    ok = WriteFonts(out + "/gfx") && ok;
    if (!WriteShaders(out + "/shaders")) {
        std::fprintf(stderr, "make_assets: cannot write the shaders in %s/shaders\n", out.c_str());
        ok = false;
    }
    if (!sheet.empty() && !Save(sheet, MakeContactSheet())) ok = false;
    if (!icons.empty() && !WriteIcons(icons)) ok = false;
    if (ok) std::printf("make_assets: wrote %s/gfx and %s/shaders%s%s\n", out.c_str(), out.c_str(),
                        sheet.empty() ? "" : " and ", sheet.c_str());
    return ok ? 0 : 1;
}
