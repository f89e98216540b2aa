// The last pieces the front screens need: the plain button behind "Back" and "Credits", the
// two-state check box (left half unticked, right half ticked) and the "going back" blip.
#include "AssetGen.h"
#include "Audio.h"
#include "PngWriter.h"
#include "UiKit.h"

#include <cmath>

namespace
{
using namespace assetgen;
using namespace assetgen::ui;

constexpr double kPi = 3.14159265358979323846;

// 288 x 88: drawn at 2/3 next to its neighbour on the settings screen, 225 pixels apart.
Canvas PlainButton()
{
    Canvas c(72, 22);
    Button(c, 0, 0, 72, 22);
    // Two short grooves at the ends keep the face from reading as an empty slab.
    c.Rect(4, 8, 1, 5, Shade(kButton, 0.7f));
    c.Rect(67, 8, 1, 5, Shade(kButton, 0.7f));
    return c;
}

// A thick stroke from (x0, y0) to (x1, y1), stamped as discs.
void Stroke(Canvas& c, float x0, float y0, float x1, float y1, float radius, sf::Color colour)
{
    const float length = std::hypot(x1 - x0, y1 - y0);
    const int steps = static_cast<int>(length * 2.0f) + 1;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        c.Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius, colour);
    }
}

// 512 x 256: two 256-pixel squares, the box empty on the left and ticked on the right. The
// screens draw it small (a quarter or less), so the frame and the tick are bold.
Canvas Checkbox()
{
    Canvas c(128, 64);
    for (int half = 0; half < 2; ++half)
    {
        const int x = half * 64;
        Button(c, x + 4, 4, 56, 54, Shade(kButton, 0.9f));
        Inset(c, x + 12, 12, 40, 38);
        if (half == 1)
        {
            const sf::Color tick = Shade(kGo, 1.35f);
            Stroke(c, x + 18.0f, 31.0f, x + 28.0f, 41.0f, 3.2f, Shade(tick, 0.55f));
            Stroke(c, x + 28.0f, 41.0f, x + 47.0f, 18.0f, 3.2f, Shade(tick, 0.55f));
            Stroke(c, x + 18.0f, 30.0f, x + 28.0f, 40.0f, 2.4f, tick);
            Stroke(c, x + 28.0f, 40.0f, x + 47.0f, 17.0f, 2.4f, tick);
        }
    }
    return c;
}

// Two falling notes, softer and lower than the click.
Pcm Cancel()
{
    Pcm pcm = Silence(0.16);
    const double rate = pcm.sampleRate;
    double phase = 0.0;
    for (size_t i = 0; i < pcm.samples.size(); ++i)
    {
        const double t = i / rate;
        const double freq = t < 0.07 ? 880.0 : 587.0;
        phase += freq / rate;
        const double local = t < 0.07 ? t : t - 0.07;
        const double env = std::exp(-local * 28.0) * std::min(1.0, local * 800.0);
        // A touch of the octave below rounds the tone.
        const double wave = std::sin(2.0 * kPi * phase) + 0.3 * std::sin(kPi * phase);
        pcm.samples[i] = static_cast<float>(wave * env * 0.5);
    }
    LowPass(pcm, 3500.0);
    FadeOut(pcm, 0.03);
    Normalize(pcm, 0.6f);
    return pcm;
}
} // namespace

ASSETGEN(ui_screen_extras, "plain button, check box and cancel blip")
{
    WritePng(Prepare(assets, "UI/Settings/Button_Background.png"), PlainButton(), 4);
    WritePng(Prepare(assets, "UI/Settings/Checkbox.png"), Checkbox(), 4);
    WriteOgg(Cancel(), Prepare(assets, "Sounds/UI/Cancel.ogg"));
}
