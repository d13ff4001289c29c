// assets.cpp — the game's pictures and image fonts, loaded once at start-up into named globals.
//
// Nothing is freed while the game runs. A missing file leaves the empty texture (id 0) or the default
// font in place and the game draws nothing, or default glyphs, where it would appear.

#include "shell/shell.h"

void LoadTextures(void)
{
    TitleTexture = LoadTexture(AssetPath("gfx/tex_title.png"));
    TitleBackground = LoadTexture(AssetPath("gfx/tex_title_bg.png"));
    SummaryBackground = LoadTexture(AssetPath("gfx/tex_summary_bg.png"));
    TitleEmoji1 = LoadTexture(AssetPath("gfx/tex_emoji_1.png"));
    TitleEmoji2 = LoadTexture(AssetPath("gfx/tex_emoji_2.png"));
    TitleEmoji3 = LoadTexture(AssetPath("gfx/tex_emoji_3.png"));
    TitleEmoji4 = LoadTexture(AssetPath("gfx/tex_emoji_4.png"));
    SpriteSheet = LoadTexture(AssetPath("gfx/tex_32x.png"));
    BoxTexture = LoadTexture(AssetPath("gfx/box_tex.png"));
    CloudTexture = LoadTexture(AssetPath("gfx/tex_clouds.png"));
    BinFrame = LoadTexture(AssetPath("gfx/tex_container.png"));
    BinPicture = LoadTexture(AssetPath("gfx/tex_moai.png"));
    AuraTexture = LoadTexture(AssetPath("gfx/tex_aura.png"));
    StarTexture = LoadTexture(AssetPath("gfx/tex_stars.png"));
    StripeTexture = LoadTexture(AssetPath("gfx/tex_stripes.png"));

    // The cloud band and the banner stripes scroll their source rectangles past the edge.
    SetTextureWrap(CloudTexture, TEXTURE_WRAP_REPEAT);
    SetTextureWrap(StripeTexture, TEXTURE_WRAP_REPEAT);
}

// A second load (the tests reload after changing folders) first frees the fonts it replaces;
// UnloadFont leaves the default font, and fonts not loaded, alone.
void LoadFonts(void)
{
    UnloadFont(MainFont);
    UnloadFont(SquareFont);
    UnloadFont(BuckFont);
    UnloadFont(SpareFont);
    MainFont = LoadFont(AssetPath("gfx/noop_01.png"));
    SquareFont = LoadFont(AssetPath("gfx/3x_square.png"));
    BuckFont = LoadFont(AssetPath("gfx/7x_buck.png"));
    SpareFont = LoadFont(AssetPath("gfx/c_font.png"));

    // Each screen names its own font; the copies share the loaded texture and glyphs.
    HudFont = MainFont;
    MenuFont = MainFont;
    HelpFont = SquareFont;
    SummaryFont = MainFont;
    InitialsFont = MainFont;
}
