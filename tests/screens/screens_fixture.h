// Shared set-up of the screens' drawing tests: a headless window with the game's own textures
// and fonts from the run folder (their sizes and glyph metrics are real), and the draw recorder.
#ifndef SCREENS_FIXTURE_H
#define SCREENS_FIXTURE_H

#include "screens/screens.h"
#include "shell/shell.h"
#include "platform_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ScreensDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!IsWindowReady()) InitWindow(1280, 1024, "BRISKVANE");
        if (MainFont.texture.id == 0 || TitleTexture.id == 0) {
            LoadTextures();
            LoadFonts();
        }
    }
    void SetUp() override
    {
        ASSERT_GT(MainFont.baseSize, 0) << "the run folder's fonts did not load";
        SceneCamera = Camera2D{ { 640.0f, 512.0f }, { 640.0f, 512.0f }, 0.0f, 1.0f };
        HookStartRecording();
        HookClearRecordedDraws();
    }
    void TearDown() override { HookStopRecording(); }

    // What the procedure drew, from a clean record.
    template <typename Draw> static std::vector<RecordedDraw> Record(Draw draw)
    {
        HookClearRecordedDraws();
        draw();
        return HookRecordedDraws();
    }

    // The text draws among the draws, in order.
    static std::vector<RecordedDraw> Texts(const std::vector<RecordedDraw> &draws)
    {
        std::vector<RecordedDraw> texts;
        for (const RecordedDraw &d : draws) {
            if (d.call == REC_DRAW_TEXT_EX) texts.push_back(d);
        }
        return texts;
    }

    // The width of a text as drawn at size k (k x baseSize, spacing k).
    static float Width(const Font &font, const char *text, int k)
    {
        return MeasureTextEx(font, text, (float)(k * font.baseSize), (float)k).x;
    }
};

inline void ExpectColor(Color got, Color want, const std::string &what)
{
    EXPECT_EQ(got, want) << what;
}

#endif // SCREENS_FIXTURE_H
