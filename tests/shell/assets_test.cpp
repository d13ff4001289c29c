// Tests of the asset catalogue: every file name finds its picture in the run folder, the role
// fonts share the loaded fonts, and missing files leave empty textures and the default font.

#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const Texture2D *const TEXTURES[] = {
    &TitleTexture, &TitleBackground, &SummaryBackground, &TitleEmoji1, &TitleEmoji2,
    &TitleEmoji3, &TitleEmoji4, &SpriteSheet, &BoxTexture, &CloudTexture, &BinFrame,
    &BinPicture, &AuraTexture, &StarTexture, &StripeTexture,
};

bool SameFont(const Font &a, const Font &b)
{
    return a.baseSize == b.baseSize && a.glyphCount == b.glyphCount &&
           a.texture.id == b.texture.id && a.recs == b.recs && a.glyphs == b.glyphs;
}

void ExpectRoleFontsAreCopies(void)
{
    EXPECT_TRUE(SameFont(HudFont, MainFont));
    EXPECT_TRUE(SameFont(MenuFont, MainFont));
    EXPECT_TRUE(SameFont(SummaryFont, MainFont));
    EXPECT_TRUE(SameFont(InitialsFont, MainFont));
    EXPECT_TRUE(SameFont(HelpFont, SquareFont));
}

class ShellAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestOpenWindow(); }
};

TEST_F(ShellAssets, EveryFileOfTheRunFolderLoads)
{
    LoadTextures();
    LoadFonts();
    int index = 0;
    for (const Texture2D *t : TEXTURES) {
        EXPECT_NE(t->id, 0u) << "texture " << index + 1;
        EXPECT_GT(t->width, 0) << "texture " << index + 1;
        index++;
    }
    Font fallback = GetFontDefault();
    for (const Font *f : { &MainFont, &SquareFont, &BuckFont, &SpareFont }) {
        EXPECT_NE(f->texture.id, fallback.texture.id);
        EXPECT_GT(f->baseSize, 0);
    }
    ExpectRoleFontsAreCopies();
}

TEST_F(ShellAssets, MissingFilesLeaveEmptyTexturesAndTheDefaultFont)
{
    // Loaded from the run folder first, whatever ran before: a load that left the old
    // textures and fonts in place when files are missing must not pass for one that empties them.
    LoadTextures();
    LoadFonts();
    for (const Texture2D *t : TEXTURES) ASSERT_NE(t->id, 0u);
    ASSERT_NE(MainFont.texture.id, GetFontDefault().texture.id);

    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    char pattern[] = "/tmp/briskvane_noassets_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    ASSERT_EQ(chdir(pattern), 0);
    LoadTextures();
    LoadFonts();
    EXPECT_EQ(chdir(previous), 0);
    rmdir(pattern);

    for (const Texture2D *t : TEXTURES) EXPECT_EQ(t->id, 0u);
    Font fallback = GetFontDefault();
    EXPECT_EQ(MainFont.texture.id, fallback.texture.id);
    EXPECT_EQ(SquareFont.texture.id, fallback.texture.id);
    ExpectRoleFontsAreCopies();

    LoadTextures();  // put the run folder's pictures back for the other tests
    LoadFonts();
}

}  // namespace
