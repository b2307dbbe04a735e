#include "tools/sfxgen/render.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/dsp.h"
#include "tools/sfxgen/event.h"
#include "tools/sfxgen/layer_events.h"

namespace sfxgen {
namespace {

constexpr double kFoldTail = 3.0;   // seconds of release and echo folded onto a loop's start
constexpr double kEndFade = 0.005;  // seconds, so a one-shot never ends on a click

using Channel = std::vector<double>;

double RenderSeconds(const Recipe& recipe) {
    switch (recipe.loop) {
        case LoopMode::Fold:
            return recipe.length + kFoldTail;
        case LoopMode::Fade:
            return recipe.length + recipe.loopFade;
        case LoopMode::None:
            return recipe.length;
    }
    return recipe.length;
}

void AddEvent(const SoundEvent& event, int rate, bool stereo, std::vector<Channel>& out) {
    std::vector<float> samples = RenderEvent(event, rate);
    auto first = static_cast<long>(std::lround(event.start * rate));
    double angle = (event.pan + 1.0) * kPi / 4.0;  // equal power
    double gains[2] = {stereo ? std::cos(angle) * std::sqrt(2.0) : 1.0,
                       stereo ? std::sin(angle) * std::sqrt(2.0) : 1.0};
    for (std::size_t ch = 0; ch < out.size(); ++ch) {
        Channel& channel = out[ch];
        for (std::size_t i = 0; i < samples.size(); ++i) {
            long at = first + static_cast<long>(i);
            if (at >= static_cast<long>(channel.size())) break;
            channel[static_cast<std::size_t>(at)] += samples[i] * gains[ch];
        }
    }
}

void Echo(const Recipe& recipe, std::vector<Channel>& out) {
    if (recipe.echoMix <= 0.0) return;
    for (std::size_t ch = 0; ch < out.size(); ++ch) {
        // The right side repeats a little later, which widens the echo.
        double delay = recipe.echoDelay * (ch == 1 ? 1.13 : 1.0);
        auto offset = static_cast<std::size_t>(std::max(1L, std::lround(delay * recipe.rate)));
        Channel& channel = out[ch];
        Channel wet(channel.size(), 0.0);
        for (std::size_t i = offset; i < channel.size(); ++i)
            wet[i] = channel[i - offset] + wet[i - offset] * recipe.echoFeedback;
        for (std::size_t i = 0; i < channel.size(); ++i)
            channel[i] += wet[i] * recipe.echoMix;
    }
}

void RemoveDc(Channel& channel) {
    double lastIn = 0.0, lastOut = 0.0;
    for (double& sample : channel) {
        double out = sample - lastIn + 0.9995 * lastOut;
        lastIn = sample;
        lastOut = out;
        sample = out;
    }
}

// Adds everything past the loop's end back onto its start, as a looping
// sequencer would play it: notes ringing over the seam carry on.
void FoldLoop(Channel& channel, std::size_t length) {
    for (std::size_t i = length; i < channel.size(); ++i)
        channel[(i - length) % length] += channel[i];
    channel.resize(length);
}

// Power and likeness of the loop's start (h) and its overrun (t) around one
// point of the blend.
struct Likeness {
    double hh = 0.0, tt = 0.0, ht = 0.0;
};

// Measured in windows every kStep frames, kWindow frames wide.
std::vector<Likeness> MeasureLikeness(const Channel& channel, std::size_t length, std::size_t fade,
                                      std::size_t step, std::size_t window) {
    std::vector<Likeness> points;
    for (std::size_t centre = 0; centre < fade + step; centre += step) {
        std::size_t from = centre > window / 2 ? centre - window / 2 : 0;
        std::size_t to = std::min(fade, centre + window / 2);
        Likeness l;
        for (std::size_t i = from; i < to; ++i) {
            double h = channel[i], t = channel[length + i];
            l.hh += h * h;
            l.tt += t * t;
            l.ht += h * t;
        }
        points.push_back(l);
    }
    return points;
}

// Blends the rendered overrun into the start so the seam joins smoothly. An
// equal-power blend suits unrelated material but swells where the two agree
// (a held tone, a hum: they add up in phase), so the blend is scaled back to
// the power the two parts have on their own, by how alike they are there.
void FadeLoop(Channel& channel, std::size_t length) {
    constexpr std::size_t kStep = 256, kWindow = 2048;
    std::size_t fade = channel.size() - length;
    std::vector<Likeness> points = MeasureLikeness(channel, length, fade, kStep, kWindow);
    for (std::size_t i = 0; i < fade; ++i) {
        double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        double in = std::sin(x * kPi / 2.0), out = std::cos(x * kPi / 2.0);
        // The likeness here, between the two nearest measuring points.
        std::size_t k = i / kStep;
        double f = static_cast<double>(i % kStep) / kStep;
        const Likeness& a = points[k];
        const Likeness& b = points[std::min(k + 1, points.size() - 1)];
        double hh = a.hh + (b.hh - a.hh) * f, tt = a.tt + (b.tt - a.tt) * f;
        double ht = a.ht + (b.ht - a.ht) * f;
        double apart = in * in * hh + out * out * tt;
        double together = apart + 2.0 * in * out * ht;
        // Out-of-phase parts cannot be blended back to full power: lift by 6 dB at most.
        double scale = together > 1e-12 ? std::clamp(std::sqrt(apart / together), 0.5, 2.0) : 1.0;
        channel[i] = (channel[i] * in + channel[length + i] * out) * scale;
    }
    channel.resize(length);
}

void FadeEnd(Channel& channel, int rate) {
    auto fade = std::min(channel.size(), static_cast<std::size_t>(kEndFade * rate));
    for (std::size_t i = 0; i < fade; ++i)
        channel[channel.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
}

double Peak(const std::vector<Channel>& out) {
    double peak = 0.0;
    for (const Channel& channel : out)
        for (double sample : channel)
            peak = std::max(peak, std::fabs(sample));
    return peak;
}

}  // namespace

Rendered RenderRecipe(const Recipe& recipe) {
    int channels = recipe.stereo ? 2 : 1;
    auto length = static_cast<std::size_t>(std::llround(recipe.length * recipe.rate));
    auto tail = static_cast<std::size_t>(
        std::llround((RenderSeconds(recipe) - recipe.length) * recipe.rate));
    std::size_t total = length + tail;
    std::vector<Channel> out(static_cast<std::size_t>(channels), Channel(total, 0.0));
    double span = recipe.loop == LoopMode::Fade ? RenderSeconds(recipe) : recipe.length;
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
        for (const SoundEvent& event :
             LayerEvents(recipe, recipe.layers[i], static_cast<int>(i), span))
            AddEvent(event, recipe.rate, recipe.stereo, out);
    Echo(recipe, out);
    for (Channel& channel : out) {
        RemoveDc(channel);
        if (recipe.loop == LoopMode::Fold)
            FoldLoop(channel, length);
        else if (recipe.loop == LoopMode::Fade)
            FadeLoop(channel, length);
        else
            FadeEnd(channel, recipe.rate);
    }
    double peak = Peak(out);
    if (peak < 1e-6)
        throw RecipeError(recipe.file + ":" + std::to_string(recipe.line) + ": sound \"" +
                          recipe.name + "\" renders silence");
    Rendered rendered;
    rendered.channels = channels;
    rendered.rate = recipe.rate;
    rendered.samples.resize(length * static_cast<std::size_t>(channels));
    double scale = recipe.level / peak;
    for (std::size_t i = 0; i < length; ++i)
        for (int ch = 0; ch < channels; ++ch)
            rendered.samples[i * channels + ch] = static_cast<float>(out[ch][i] * scale);
    return rendered;
}

}  // namespace sfxgen
