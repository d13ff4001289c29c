// screens.h — the screens and overlays: drawing helpers, the backdrop and HUD, the launch banner,
// the title ticker, the message boxes with the tutorial script, and the title, help, summary and
// initials pages.
//
// Text sizes are given as a multiplier of the font's own glyph height (baseSize), spacing in
// whole pixels. Drawing only reads game state; the one exception is the initials cursor blink,
// which counts drawn frames.
#ifndef SCREENS_H
#define SCREENS_H

#include "raylib.h"

#include "entities/entities.h"

#include <cstdint>

// Text placement: y is always the top of the text. Centring truncates the half width toward
// zero, so centred text starts on a whole pixel relative to its centre.
void DrawTextScreenCentred(const char *text, float y, const Font &font, Color color,
                           int sizeMultiplier, int spacing);     // centred on x = 640
void DrawTextCentred(const char *text, float x, float y, const Font &font, Color color,
                     int sizeMultiplier, int spacing);           // centred on x
void DrawTextRightAligned(const char *text, float x, float y, const Font &font, Color color,
                          int sizeMultiplier, int spacing);      // ends at x, not rounded
void DrawTextAt(const char *text, float x, float y, const Font &font, Color color,
                int sizeMultiplier, int spacing);                // starts at x

// One width x height frame at (srcX, srcY) of a sprite sheet, drawn scaled.
// DrawFrameTinted: (dstX, dstY) is the top-left corner.
void DrawFrameTinted(Texture2D texture, int srcX, int srcY, int dstX, int dstY, int width,
                     int height, float scale, Color tint);
// DrawFrameRotated: (dstX, dstY) is the centre; the frame turns about it by rotation degrees.
void DrawFrameRotated(Texture2D texture, int srcX, int srcY, int dstX, int dstY, int width,
                      int height, float rotation, float scale, Color tint);

Rectangle MakeRect(float x, float y, float width, float height);

// Linear map from inStart..inEnd to outStart..outEnd, no clamping.
float Remap(float value, float inStart, float inEnd, float outStart, float outEnd);

// A colour between from and to (alpha 255), never to itself: with steps > 1 it moves in steps
// equal jumps and stops one jump short of to. Kept by the rules; no screen calls it today.
Color LerpColor(Color from, Color to, float steps, float t);

// ------------------------------------------------------------------ title ticker (ticker.cpp)

// The scrolling bar of the title screen. textAlpha: 0 hides the text, 1..254 fade it to
// textAlpha / 255, anything larger taken as unsigned (-1 included) draws it opaque.
struct TickerRecord {
    bool enabled;       // the bar and its text are drawn
    int textAlpha;      // counted down by 1 per step while enabled and above 0
    int height;         // pixels: the bar's height
    int scroll;         // pixels: how far the text has moved left
    int speed;          // pixels per step
    int textIndex;      // entry of TickerTexts shown
    Font font;          // measures the text (a copy of MainFont)
    float scale;        // font size = font.baseSize x scale
    float spacing;      // pixels between glyphs
    Color textColor;
    Color barColor;
};

extern TickerRecord Ticker;
extern const char *TickerTexts[10];
#define TICKER_TOP_SCORE 5   // the entry of TickerTexts re-pointed to the top-score banner once "user.dat" is read

// The new-game reset's values for the ticker. Called by the new-game reset.
void ResetTicker(void);

// Per step, from the global tickers: the fade counter and the scroll, wrapped by the measured
// width of the whole text.
void StepTicker(void);

// Frame composition, every frame (draws nothing while the ticker is off).
void DrawTicker(void);

// ------------------------------------------------------------------ message boxes (message_boxes.cpp)

enum {
    MESSAGE_BOX_COUNT = 16,
    MESSAGE_BOX_OPENING = 0,   // state below 0: delay steps still to wait
    MESSAGE_BOX_OPEN = 1,
    MESSAGE_BOX_CLOSING = 2
};

// One pop-up box. The box is drawn at width x openness by height x openness around its centre.
struct MessageBox {
    float centerX, centerY;  // pixels
    float width, height;     // pixels, full size
    float openness;          // 0..1
    float textScale;         // size of the text, times the font's baseSize
    bool active;             // slot in use
    bool held;               // while set, a fully counted box does not close
    int revealed;            // characters counted out; the text is drawn while above 0
    int holdSteps;           // steps a counted box stays open once not held; -1: never closes
    int state;               // < 0 delay (counts up), MESSAGE_BOX_OPENING, _OPEN, _CLOSING
    int stepCounter;         // steps since the last character was counted
    const char *text;        // a constant string of TutorialTexts
};

extern MessageBox MessageBoxes[MESSAGE_BOX_COUNT];
extern float BoxScrollX;      // texels: the box texture's source x, shared by all boxes
extern float BoxScrollY;      // texels: its source y
extern int BoxScrollToggle;   // the scroll moves every second step

// All slots cleared and the box texture scroll at 0. Called by the new-game reset.
void ResetMessageBoxes(void);

// Fills a slot with a box that waits delay steps, then opens; called by the tutorial script.
void SpawnMessageBox(int slot, int x, int y, int w, int h, int textNumber, int delay,
                     int holdSteps);

// Every update step, in every mode: opening, counting, closing; the box texture scroll.
void UpdateMessageBoxes(void);

// Frame composition, for each active slot in slot order.
void DrawMessageBox(int slot);

// ------------------------------------------------------------------ tutorial script (tutorial.cpp)

enum { TUTORIAL_MESSAGE_COUNT = 16, TUTORIAL_STEPS_USED = 9 };

// Where tutorial message k opens and which text it shows. Only records 0..8 are used.
struct TutorialMessage {
    bool enabled;
    int textNumber;          // index into TutorialTexts
    float centerX, centerY;  // pixels
    float width, height;     // pixels
};

extern TutorialMessage TutorialMessages[TUTORIAL_MESSAGE_COUNT];
extern const char *const TutorialTexts[20];   // 1..9 used; the others hold "."

// Record i: text i + 1, centred at (640, 170), 1152 x 204.8. Called by the new-game reset.
void ResetTutorialMessages(void);

// Once per displayed frame after the update steps, while TutorialMode is set: opens and holds
// message k inside its window of PlayTicks, with the YO! block and the bomber it explains.
void RunTutorialScript(void);

// ------------------------------------------------------------------ playfield overlays (backdrop.cpp, hud.cpp)

// Frame composition, first playfield layer inside the camera: stars, the cloud band and, once
// the bins have been covered for more than 180 steps, the WARNING banner with its countdown.
void DrawBackdrop(void);

// Frame composition, MODE_PLAY while GameOver is clear: launches and score over a gradient.
void DrawHud(void);

// Frame composition, MODE_PLAY while BannerKind is not -1: "CONTAINER LAUNCH".
void DrawLaunchBanner(void);

// ------------------------------------------------------------------ pages (title_screen.cpp, controls_help.cpp, end_screens.cpp)

// Frame composition, MODE_TITLE, outside the camera: background, orbiting pictures, logo.
void DrawTitleBackground(void);

// Frame composition, MODE_TITLE, right after the background: the three menu bars. Ends the
// camera mode first and re-enters SceneCamera when done.
void DrawTitleMenu(void);

// Frame composition, every frame above the fade: the one-line controls help for the device
// in use; inPlay for play, summary and initials. Ends the camera mode first and re-enters
// SceneCamera when done.
void DrawControlsHelp(bool inPlay);

// Frame composition, MODE_SUMMARY: the counters of the summary record.
void DrawSummary(void);

// Frame composition, MODE_INITIALS: the three letters, the blinking cursor, the prompt.
// Advances the cursor blink once per drawn frame.
void DrawInitialsScreen(void);

// ------------------------------------------------------------------ playfield drawing (sand_draw.cpp, entity_draw.cpp)

struct DrawOrderEntry {
    int32_t key;   // the entity's y truncated, -1 for a free slot
    int32_t slot;  // -1 for a free slot
};

extern DrawOrderEntry DrawOrder[MAX_ENTITIES];  // rebuilt every frame, one entry per entity slot

// The playfield layers, called by the frame composition in this order inside its camera:
// DrawSandGrid, DrawBins, BuildDrawOrder, SortDrawOrder (0, MAX_ENTITIES - 1), DrawEntities.
void DrawSandGrid(void);
void DrawBins(void);
void BuildDrawOrder(void);
void SortDrawOrder(int lo, int hi);
void DrawEntities(void);
void DrawEntity(int32_t slot);  // by DrawEntities only
void DrawNineTaps(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin,
                  float rotation, Color tint);  // DRAW_GLOW only

#endif // SCREENS_H
