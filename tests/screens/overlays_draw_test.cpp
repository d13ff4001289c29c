// Tests of what the playfield overlays draw: the message boxes' word layout, the title ticker's
// copies and text alpha, the HUD's right-aligned score line, the WARNING banner's threshold and
// the launch banner's fade.

#include "screens_fixture.h"

#include "entities/entities.h"
#include "sand/sand.h"

#include <math.h>

namespace {

// ------------------------------------------------------------------ message boxes

class MessageBoxDraw : public ScreensDrawTest {
protected:
    void SetUp() override
    {
        ScreensDrawTest::SetUp();
        ResetMessageBoxes();
    }

    // Slot 0 open at the given width, its text counted out (any count above 0 draws it all).
    static MessageBox &OpenBox(const char *text, int width, float openness)
    {
        SpawnMessageBox(0, 640, 170, width, 204, 1, 0, 10);
        MessageBox &box = MessageBoxes[0];
        box.text = text;
        box.state = MESSAGE_BOX_OPEN;
        box.openness = openness;
        box.revealed = 1;
        return box;
    }
};

TEST_F(MessageBoxDraw, WordsWrapAtNineTenthsOfTheFullWidth)
{
    struct Case {
        const char *name;
        const char *text;
        int width;
        float openness;
        int breaks;
        std::vector<int> lines;  // the line of each drawn word
    };
    const Case cases[] = {
        // A first word wider than the limit counts as a break: line 0 stays empty, and the next
        // word cannot follow it, so the block has three lines.
        { "over-long first word", "CONTAINERS GO", 280, 1.0f, 2, { 1, 2 } },
        { "one break", TutorialTexts[8], 1152, 1.0f, 1, { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1 } },
        // The wrap is by the full width whatever the openness; the block sits in the smaller box.
        { "half open", TutorialTexts[8], 1152, 0.5f, 1, { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1 } },
    };
    float size = 4.0f * (float)MainFont.baseSize;
    Vector2 space = MeasureTextEx(MainFont, " ", size, 4.0f);
    float lh = space.y;
    ASSERT_GT(MeasureTextEx(MainFont, "CONTAINERS", size, 4.0f).x, 280.0f * 0.9f);
    for (const Case &c : cases) {
        OpenBox(c.text, c.width, c.openness);
        std::vector<RecordedDraw> words = Texts(Record([] { DrawMessageBox(0); }));
        ASSERT_EQ(words.size(), c.lines.size()) << c.name;
        float boxW = (float)c.width * c.openness, boxH = 204.0f * c.openness;
        float boxX = 640.0f - boxW / 2.0f, boxY = 170.0f - boxH / 2.0f;
        float top = boxY + (boxH - ((float)(c.breaks + 1) * lh + 0.25f * lh * (float)c.breaks)) / 2.0f;
        float startX = boxX + boxW * 0.05f;
        for (size_t i = 0; i < words.size(); i++) {
            EXPECT_EQ(words[i].dest.y, top + 1.25f * lh * (float)c.lines[i]) << c.name << " word " << i;
            bool firstOfLine = i == 0 || c.lines[i] != c.lines[i - 1];
            if (firstOfLine) {
                EXPECT_EQ(words[i].dest.x, startX) << c.name << " word " << i;
            }
            EXPECT_EQ(words[i].fontSize, size) << c.name;
            EXPECT_EQ(words[i].spacing, 4.0f) << c.name;
            ExpectColor(words[i].color, WHITE, c.name);
        }
    }
}

// Commas are never drawn, yet a one-line text is centred by its whole width, commas included,
// so the words sit a comma's width left of centre.
TEST_F(MessageBoxDraw, OneLineCentredByTheWholeTextCommasIncluded)
{
    OpenBox("YO, GO", 1152, 1.0f);
    std::vector<RecordedDraw> words = Texts(Record([] { DrawMessageBox(0); }));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "YO");
    EXPECT_EQ(words[1].text, "GO");
    float size = 4.0f * (float)MainFont.baseSize;
    Vector2 whole = MeasureTextEx(MainFont, "YO, GO", size, 4.0f);
    float sw = MeasureTextEx(MainFont, " ", size, 4.0f).x;
    float x0 = 64.0f + 1152.0f / 2.0f - whole.x / 2.0f;
    EXPECT_EQ(words[0].dest.x, x0);
    EXPECT_EQ(words[1].dest.x, x0 + (MeasureTextEx(MainFont, "YO", size, 4.0f).x + sw));
    EXPECT_EQ(words[0].dest.y, 68.0f + 204.0f / 2.0f - whole.y / 2.0f);
    EXPECT_EQ(words[1].dest.y, words[0].dest.y);
}

// The frame and the stretched pattern always; the text only once a character is counted;
// nothing while the box still waits out its delay.
TEST_F(MessageBoxDraw, FrameAndPatternGrowWithTheOpenness)
{
    MessageBox &box = OpenBox(TutorialTexts[2], 1152, 0.5f);
    box.revealed = 0;
    BoxScrollX = -1.5f, BoxScrollY = 1.5f;
    std::vector<RecordedDraw> draws = Record([] { DrawMessageBox(0); });
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].call, REC_DRAW_RECTANGLE_LINES_EX);
    EXPECT_EQ(draws[0].dest.x, 352.0f);
    EXPECT_EQ(draws[0].dest.y, 119.0f);
    EXPECT_EQ(draws[0].dest.width, 576.0f);
    EXPECT_EQ(draws[0].dest.height, 102.0f);
    EXPECT_EQ(draws[0].lineThick, 4.0f);
    EXPECT_EQ(draws[1].call, REC_DRAW_TEXTURE_PRO);
    EXPECT_EQ(draws[1].textureId, BoxTexture.id);
    EXPECT_EQ(draws[1].source.x, -1.5f);
    EXPECT_EQ(draws[1].source.y, 1.5f);
    EXPECT_EQ(draws[1].source.width, 128.0f);
    EXPECT_EQ(draws[1].source.height, 16.0f);
    EXPECT_EQ(draws[1].dest.x, 355.0f);
    EXPECT_EQ(draws[1].dest.y, 122.0f);
    EXPECT_EQ(draws[1].dest.width, 570.0f);
    EXPECT_EQ(draws[1].dest.height, 96.0f);
    EXPECT_EQ(draws[1].color.a, 229);  // WHITE faded to 0.9

    box.revealed = 1;
    EXPECT_EQ(Texts(Record([] { DrawMessageBox(0); })).size(), 5u);  // five words

    box.state = -1;
    EXPECT_TRUE(Record([] { DrawMessageBox(0); }).empty());
}

// ------------------------------------------------------------------ ticker

class TickerDraw : public ScreensDrawTest {
protected:
    void SetUp() override
    {
        ScreensDrawTest::SetUp();
        ResetTicker();
        Ticker.enabled = true;
        Ticker.textIndex = 5;
        Ticker.scroll = 100;
    }
};

// Three copies of the measured text side by side, vertically centred in the bar.
TEST_F(TickerDraw, ThreeCopiesFollowTheScroll)
{
    Ticker.textAlpha = -1;
    std::vector<RecordedDraw> draws = Record([] { DrawTicker(); });
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].call, REC_DRAW_RECTANGLE_GRADIENT_V);
    EXPECT_EQ(draws[0].dest.height, 60.0f);
    EXPECT_EQ(draws[0].color.a, 191);   // BLACK faded to 0.75
    EXPECT_EQ(draws[0].color2.a, 63);   // and to 0.25
    float size = 3.0f * (float)MainFont.baseSize;
    Vector2 m = MeasureTextEx(MainFont, TickerTexts[5], size, 3.0f);
    for (int copy = 0; copy < 3; copy++) {
        const RecordedDraw &d = draws[1 + copy];
        EXPECT_EQ(d.text, TickerTexts[5]);
        EXPECT_EQ(d.dest.x, -100.0f + m.x * (float)copy) << "copy " << copy;
        EXPECT_EQ(d.dest.y, (60.0f - m.y) * 0.5f);
        EXPECT_EQ(d.fontSize, size);
    }
}

// textAlpha taken as unsigned: 0 hides the text, 1..254 fade it, anything larger is opaque.
TEST_F(TickerDraw, TextAlphaRules)
{
    struct Case {
        int textAlpha;
        int copies;
        unsigned char alpha;
    } const cases[] = {
        { 0, 0, 0 }, { 1, 3, 1 }, { 128, 3, 128 }, { 254, 3, 254 },
        { 255, 3, 255 }, { 300, 3, 255 }, { -1, 3, 255 },
    };
    for (const Case &c : cases) {
        Ticker.textAlpha = c.textAlpha;
        std::vector<RecordedDraw> texts = Texts(Record([] { DrawTicker(); }));
        ASSERT_EQ((int)texts.size(), c.copies) << "textAlpha " << c.textAlpha;
        for (const RecordedDraw &d : texts) EXPECT_EQ(d.color.a, c.alpha) << "textAlpha " << c.textAlpha;
    }
    Ticker.enabled = false;
    EXPECT_TRUE(Record([] { DrawTicker(); }).empty());
}

// ------------------------------------------------------------------ HUD and banners

TEST_F(ScreensDrawTest, HudScoreLineEndsTenPixelsFromTheRightEdge)
{
    Score = 48525;
    ContainersLaunched = 3;
    std::vector<RecordedDraw> draws = Record([] { DrawHud(); });
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].call, REC_DRAW_RECTANGLE_GRADIENT_V);
    EXPECT_EQ(draws[0].dest.y, 3.0f);
    EXPECT_EQ(draws[0].dest.height, 140.0f);
    ExpectColor(draws[0].color, ORANGE, "gradient top");
    ExpectColor(draws[0].color2, BLANK, "gradient bottom");

    struct Want {
        const char *text;
        Color color;
    } const want[] = { { "LAUNCHES", YELLOW }, { "0003", WHITE }, { "SCORE", YELLOW },
                       { "00048525", WHITE } };
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(draws[1 + i].text, want[i].text);
        ExpectColor(draws[1 + i].color, want[i].color, want[i].text);
        EXPECT_EQ(draws[1 + i].dest.y, 10.0f);
        EXPECT_EQ(draws[1 + i].fontSize, 3.0f * (float)HudFont.baseSize);
    }
    EXPECT_EQ(draws[1].dest.x, 10.0f);
    EXPECT_EQ(draws[2].dest.x, 230.0f);
    // The word starts where "SCORE 00048525" would, the digits end at 1270.
    EXPECT_EQ(draws[3].dest.x, 1280.0f - Width(HudFont, "SCORE 00048525", 3) - 10.0f);
    EXPECT_EQ(draws[4].dest.x + Width(HudFont, "00048525", 3), 1270.0f);
}

TEST_F(ScreensDrawTest, WarningBannerFromTheHundredAndEightyFirstCoveredStep)
{
    CoverCountdown = 10;
    for (int steps : { 0, 180, 181, 600 }) {
        CoveredSteps = steps;
        std::vector<RecordedDraw> draws = Record([] { DrawBackdrop(); });
        bool shown = steps > 180;
        ASSERT_EQ(draws.size(), shown ? 5u : 2u) << "CoveredSteps " << steps;
        EXPECT_EQ(draws[0].textureId, StarTexture.id);
        EXPECT_EQ(draws[0].dest.x, -1000.0f);
        EXPECT_EQ(draws[1].textureId, CloudTexture.id);
        EXPECT_EQ(draws[1].color.a, 191);
        if (!shown) continue;
        EXPECT_EQ(draws[2].textureId, StripeTexture.id);
        ExpectColor(draws[2].color, Fade(ORANGE, 0.75f), "stripes");
        EXPECT_EQ(draws[3].text, "W  A  R  N  I  N  G");
        EXPECT_EQ(draws[3].dest.y, 208.0f);
        EXPECT_EQ(draws[4].text, "10");
        EXPECT_EQ(draws[4].dest.y, 130.0f);
        EXPECT_EQ(draws[4].fontSize, 12.0f * (float)MainFont.baseSize);
        ExpectColor(draws[4].color, Color{ 253, 249, 0, 127 }, "countdown");
    }
}

// In over the first 24 steps, out over the last 48 of 240; the shadows trail by the size.
TEST_F(ScreensDrawTest, LaunchBannerFades)
{
    BannerKind = 1;
    BannerDuration = 240;
    BannerFadeInEnd = 24.0f;
    BannerFadeOutStart = 192.0f;
    struct Case {
        int age;
        unsigned char alpha;
    } const cases[] = { { 0, 0 }, { 12, 127 }, { 24, 255 }, { 100, 255 }, { 192, 255 },
                        { 216, 127 }, { 240, 0 } };
    float x0 = 640.0f - Width(MainFont, "CONTAINER LAUNCH", 6) / 2.0f;
    float x1 = 640.0f - Width(MainFont, "10000 POINTS", 4) / 2.0f;
    for (const Case &c : cases) {
        BannerAge = c.age;
        std::vector<RecordedDraw> d = Record([] { DrawLaunchBanner(); });
        ASSERT_EQ(d.size(), 4u);
        const char *what = TextFormat("age %d", c.age);
        ExpectColor(d[0].color, Color{ 130, 130, 130, c.alpha }, what);
        ExpectColor(d[1].color, Color{ 255, 161, 0, c.alpha }, what);
        ExpectColor(d[2].color, Color{ 130, 130, 130, c.alpha }, what);
        ExpectColor(d[3].color, Color{ 253, 249, 0, c.alpha }, what);
        EXPECT_EQ(d[0].text, "CONTAINER LAUNCH");
        EXPECT_EQ(d[0].dest.x, x0 + 6.0f);
        EXPECT_EQ(d[0].dest.y, 108.4f);
        EXPECT_EQ(d[1].dest.x, x0);  // half the width, not rounded
        EXPECT_EQ(d[1].dest.y, 102.4f);
        EXPECT_EQ(d[2].text, "10000 POINTS");
        EXPECT_EQ(d[2].dest.x, x1 + 4.0f);
        EXPECT_EQ(d[2].dest.y, 229.28f);
        EXPECT_EQ(d[3].dest.x, x1);
        EXPECT_EQ(d[3].dest.y, 225.28f);
        EXPECT_EQ(d[3].fontSize, 4.0f * (float)MainFont.baseSize);
    }
}

}  // namespace
