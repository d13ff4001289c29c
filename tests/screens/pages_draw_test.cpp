// Tests of what the pages draw: the controls help for each device and page, the summary's
// unpadded counters from its record, the initials with their underscores and blinking cursor,
// and the title menu's highlight.

#include "screens_fixture.h"

#include "entities/entities.h"

namespace {

// ------------------------------------------------------------------ controls help

TEST_F(ScreensDrawTest, ControlsHelpForEachDeviceAndPage)
{
    struct Case {
        int gamepad;
        bool inPlay;
        const char *left;
        const char *right;
    } const cases[] = {
        { 0, false, "ARROWS/WASD - MOVE         Z - SELECT", "J/K - JOYSTICK/KEYBOARD" },
        { 0, true, "ARROWS/WASD - MOVE", "Z - FIRE      X - FLIP" },
        { 1, false, "ANALOG STICK 1 - MOVE      Z - SELECT", "J/K - JOYSTICK/KEYBOARD" },
        { 1, true, "ANALOG STICK 1 - MOVE", "TOP BUTTON - FIRE       LEFT BUTTON - FLIP" },
    };
    float size = 3.0f * (float)HelpFont.baseSize;
    float y = 1024.0f - MeasureTextEx(HelpFont, "A", size, 3.0f).y - 9.0f;
    for (const Case &c : cases) {
        UseGamepad = c.gamepad;
        BeginMode2D(SceneCamera);  // as the frame leaves it on the title
        std::vector<RecordedDraw> d = Record([&] { DrawControlsHelp(c.inPlay); });
        ASSERT_EQ(d.size(), 4u);
        float wr = MeasureTextEx(HelpFont, c.right, size, 3.0f).x;
        struct Want {
            const char *text;
            float x, y;
            Color color;
        } const want[] = {
            { c.left, 12.0f, y + 3.0f, Fade(BLACK, 0.75f) },
            { c.left, 9.0f, y, WHITE },
            { c.right, 1271.0f - wr + 3.0f, y + 3.0f, Fade(BLACK, 0.75f) },
            { c.right, 1271.0f - wr, y, WHITE },
        };
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(d[i].text, want[i].text);
            EXPECT_EQ(d[i].dest.x, want[i].x) << want[i].text;
            EXPECT_EQ(d[i].dest.y, want[i].y) << want[i].text;
            ExpectColor(d[i].color, want[i].color, want[i].text);
            EXPECT_EQ(d[i].textureId, HelpFont.texture.id);
            EXPECT_EQ(d[i].fontSize, size);
            EXPECT_FALSE(d[i].inMode2D) << "drawn in screen coordinates";
        }
        // The camera mode is re-entered when done.
        Record([] { DrawRectangle(0, 0, 1, 1, RED); });
        EXPECT_TRUE(HookRecordedDraws().back().inMode2D);
        EndMode2D();
    }
    UseGamepad = 0;
}

// ------------------------------------------------------------------ summary

// The page reads the record copied at the end of the game, never the live counters.
TEST_F(ScreensDrawTest, SummaryCountersUnpaddedFromTheRecord)
{
    ContainersLaunched = 99, EnemiesShot = 99, EnemiesEscaped = 99, YoBlocksShot = 99;
    Score = 99999;
    struct Case {
        SummaryRecord record;
        const char *score;
        const char *counters[4];
    } const cases[] = {
        { { 0, 0, 0, 0, 0 }, "FINAL SCORE   0", { "0", "0", "0", "0" } },
        { { 3, 214, 17, 2, 48525 }, "FINAL SCORE   48525", { "3", "214", "17", "2" } },
    };
    const char *labels[4] = { "CONTAINERS LAUNCHED", "ENEMIES SHOT", "ENEMIES ESCAPED",
                              "YO BLOCKS SHOT" };
    for (const Case &c : cases) {
        Summary = c.record;
        std::vector<RecordedDraw> t = Texts(Record([] { DrawSummary(); }));
        ASSERT_EQ(t.size(), 2u + 1u + 8u + 2u);
        EXPECT_EQ(t[0].text, "G A M E   O V E R");
        EXPECT_EQ(t[2].text, c.score);
        EXPECT_EQ(t[2].dest.x, (float)(640 - (int)(Width(SummaryFont, c.score, 3) * 0.5f)));
        EXPECT_EQ(t[2].dest.y, 210.0f);
        ExpectColor(t[2].color, ColorFromHSV(185.0f, 1.0f, 1.0f), "final score");
        for (int i = 0; i < 4; i++) {
            const RecordedDraw &label = t[3 + 2 * i], &count = t[4 + 2 * i];
            float y = (float)(358 + 128 * i);
            EXPECT_EQ(label.text, labels[i]);
            EXPECT_EQ(label.dest.x, 192.0f);
            EXPECT_EQ(label.dest.y, y);
            EXPECT_EQ(count.text, c.counters[i]);
            EXPECT_EQ(count.dest.x + Width(SummaryFont, c.counters[i], 3), 1088.0f);
            EXPECT_EQ(count.dest.y, y);
            ExpectColor(label.color, Color{ 255, 170, 0, 255 }, labels[i]);  // hue 40
            ExpectColor(count.color, ColorFromHSV(64.0f, 1.0f, 1.0f), labels[i]);
        }
        EXPECT_EQ(t[12].text, "[ PRESS 'Z' TO CONTINUE ]");
    }
}

// ------------------------------------------------------------------ initials

class InitialsDraw : public ScreensDrawTest {
protected:
    void SetUp() override
    {
        ScreensDrawTest::SetUp();
        InitialsEntry = InitialsEntryRecord{ 0, { 0, 0, 0 }, 0, 0 };
    }
    // The characters of the three positions as drawn (the prompt left out), "" for a position
    // not drawn.
    static std::vector<std::string> Shown(void)
    {
        std::vector<std::string> shown(3);
        for (const RecordedDraw &d : Texts(Record([] { DrawInitialsScreen(); }))) {
            if (d.dest.y != 350.0f) continue;
            int position = ((int)d.dest.x - 360) / 200;
            EXPECT_EQ(d.dest.x, (float)(360 + 200 * position));
            EXPECT_EQ(d.fontSize, 10.0f * (float)InitialsFont.baseSize);
            EXPECT_EQ(d.spacing, 1.0f);
            ExpectColor(d.color, YELLOW, d.text);
            shown[position] = d.text;
        }
        return shown;
    }
};

TEST_F(InitialsDraw, UnderscoresForEmptyPositionsAndTheCursor)
{
    using S = std::vector<std::string>;
    InitialsEntry.letters[0] = 'Q';
    InitialsEntry.cursor = 1;
    EXPECT_EQ(Shown(), (S{ "Q", "_", "_" }));
    // A letter under the cursor (typed, then moved back) still shows as the cursor.
    InitialsEntry.letters[1] = 'W';
    EXPECT_EQ(Shown(), (S{ "Q", "_", "_" }));
    // Past the last position after the third letter: all three letters, no underscore.
    InitialsEntry.letters[2] = 'T';
    InitialsEntry.cursor = 3;
    EXPECT_EQ(Shown(), (S{ "Q", "W", "T" }));
}

// The blink counts drawn frames: shown for 21, hidden for 21.
TEST_F(InitialsDraw, CursorBlinksEveryTwentyOneFrames)
{
    InitialsEntry.cursor = 0;
    for (int frame = 1; frame <= 63; frame++) {
        bool shown = Shown()[0] == "_";
        bool want = frame <= 21 || frame >= 43;
        EXPECT_EQ(shown, want) << "frame " << frame;
    }
}

// ------------------------------------------------------------------ title

// The chosen bar is violet at full strength when the pulse peaks; the others are half
// transparent black with gray text. The menu is drawn outside the camera.
TEST_F(ScreensDrawTest, TitleMenuHighlightsTheChosenItem)
{
    PulsePhase = 90.0f;
    MenuChoice = 2;
    BeginMode2D(SceneCamera);
    std::vector<RecordedDraw> d = Record([] { DrawTitleMenu(); });
    EndMode2D();
    ASSERT_EQ(d.size(), 9u);
    const char *items[3] = { "START GAME", "TUTORIAL", "EXIT" };
    for (int i = 0; i < 3; i++) {
        const RecordedDraw &bar = d[3 * i], &shadow = d[3 * i + 1], &text = d[3 * i + 2];
        float y = 677.04f + 102.0f * (float)i;
        EXPECT_EQ(bar.call, REC_DRAW_RECTANGLE);
        EXPECT_EQ(bar.dest.x, 320.0f);
        EXPECT_EQ(bar.dest.y, (float)(int)y);
        EXPECT_EQ(bar.dest.width, 640.0f);
        EXPECT_EQ(bar.dest.height, 73.0f);
        ExpectColor(bar.color, i == 2 ? Color{ 212, 0, 255, 255 } : Color{ 0, 0, 0, 127 }, items[i]);
        EXPECT_EQ(shadow.text, items[i]);
        EXPECT_EQ(shadow.dest.y, y + 14.0f);
        EXPECT_EQ(shadow.spacing, 10.0f);
        EXPECT_EQ(text.dest.y, y + 10.0f);
        ExpectColor(text.color, i == 2 ? WHITE : GRAY, items[i]);
        EXPECT_FALSE(bar.inMode2D);
    }
    // At the trough of the pulse the bar is at hue 250 and alpha 0.3.
    PulsePhase = 270.0f;
    d = Record([] { DrawTitleMenu(); });
    EndMode2D();
    ExpectColor(d[6].color, Fade(ColorFromHSV(250.0f, 1.0f, 1.0f), 0.3f), "trough");
    MenuChoice = 0;
}

TEST_F(ScreensDrawTest, TitleLogoCentredAtTwiceItsSize)
{
    std::vector<RecordedDraw> d = Record([] { DrawTitleBackground(); });
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[0].textureId, TitleBackground.id);
    EXPECT_EQ(d[0].dest.width, 3.0f * (float)TitleBackground.width);
    const RecordedDraw &logo = d[5];
    EXPECT_EQ(logo.textureId, TitleTexture.id);
    EXPECT_EQ(logo.dest.x + logo.dest.width / 2.0f, 640.0f);
    EXPECT_EQ(logo.dest.y, 250.0f);
    ExpectColor(logo.color, Color{ 255, 161, 0, 165 }, "logo");
}

// Each picture swings with TitleSpinB across and TitleSpinA up and down, faint at the top of
// its swing and opaque at the bottom.
TEST_F(ScreensDrawTest, TitlePicturesOrbit)
{
    TitleSpinB = 0.0f;
    TitleSpinA = 180.0f;  // picture 0 at the top of its swing, picture 2 (45 x 2 further) level
    std::vector<RecordedDraw> d = Record([] { DrawTitleBackground(); });
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[1].textureId, TitleEmoji1.id);
    EXPECT_EQ(d[1].dest.x, 640.0f - (float)(TitleEmoji1.width / 2));
    EXPECT_EQ(d[1].dest.y, 300.0f);
    EXPECT_EQ(d[1].color.a, 0);
    EXPECT_EQ(d[2].textureId, TitleEmoji2.id);
    EXPECT_EQ(d[2].dest.x, 640.0f + 422.4f - (float)(TitleEmoji2.width / 2));
    EXPECT_EQ(d[3].color.a, 127);  // cos 270 is not exactly 0 in floating point, but near
    TitleSpinA = 0.0f;
    d = Record([] { DrawTitleBackground(); });
    EXPECT_EQ(d[1].dest.y, 400.0f);
    EXPECT_EQ(d[1].color.a, 255);
    TitleSpinA = TitleSpinB = 1.0f;
}

}  // namespace
