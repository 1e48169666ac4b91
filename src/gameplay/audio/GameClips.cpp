/*
 * Builds the game's sound effects and its music from calculated tones and filtered noise. Each
 * maker takes a sample rate, starts an empty buffer, mixes layers into it and returns the samples.
 * A compile-time table ties each clip name to its maker and says whether the clip loops; the list
 * of names, the check for duplicates and the registration are all derived from that table.
 * Registration hands over the makers themselves and does not run them. Start times, durations,
 * attacks and decays are in seconds, and noise seeds are fixed numbers.
 */
#include "gameplay/audio/GameClips.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"

#include <cmath>

namespace Kestro {

using namespace Engine::Synth;

namespace {

// A soft bell: FM with a ratio that gives gentle partials, bright at the strike and mellowing.
Tone Bell(double start, float frequency, float amplitude, float decay, float ratio = 2.0f) {
    Tone tone;
    tone.start = start;
    // The length follows from the decay, so a longer ring also takes longer to end: the second
    // bell of Coin has a decay of 0.12 and lasts 0.6 s.
    tone.duration = decay * 5;
    tone.frequency = frequency;
    tone.amplitude = amplitude;
    tone.attack = 0.003f;
    tone.decay = decay;
    tone.fmRatio = ratio;
    tone.fmIndex = 1.2f;
    // The modulation dies away in less than half the time the loudness takes, which is what turns
    // the bright strike into a purer, mellower ring.
    tone.fmIndexDecay = decay * 0.4f;
    return tone;
}

// A short falling blip gives the click its pitch; the noise covers only its first 20 ms and adds
// the snap.
std::vector<float> ButtonClick(int rate) {
    std::vector<float> out;
    AddTone(out, rate,
            {.duration = 0.05,
             .frequency = 1500,
             .endFrequency = 1100,
             .amplitude = 0.6f,
             .attack = 0.001f,
             .decay = 0.012f});
    AddNoise(out, rate,
             {.duration = 0.02,
              .amplitude = 0.25f,
              .attack = 0.0005f,
              .decay = 0.004f,
              .lowCut = 2000,
              .highCut = 9000,
              .seed = 7});
    return out;
}

// Two bells a fourth apart. The second strikes at 0.07 s while the first, 0.3 s long, is still
// ringing, so they blend into one chime.
std::vector<float> Coin(int rate) {
    std::vector<float> out;
    AddTone(out, rate, Bell(0.0, MidiToFrequency(83), 0.5f, 0.06f));  // B5
    AddTone(out, rate, Bell(0.07, MidiToFrequency(88), 0.6f, 0.12f)); // E6
    return out;
}

std::vector<float> Key(int rate) {
    std::vector<float> out;
    const std::array<float, 4> notes{84, 88, 91, 96}; // C6 E6 G6 C7
    // The bells strike 55 ms apart, at 0, 0.055, 0.11 and 0.165 s, and each lasts 0.5 s, so the
    // arpeggio piles up into a chord.
    for (std::size_t i = 0; i < notes.size(); ++i)
        AddTone(out, rate, Bell(0.055 * double(i), MidiToFrequency(notes[i]), 0.45f, 0.1f, 3.5f));
    // The shimmer starts at 0.16 s, just before the last and highest bell; if the spacing of the
    // notes changes, this start has to move with it.
    AddNoise(out, rate,
             {.start = 0.16,
              .duration = 0.35,
              .amplitude = 0.05f,
              .attack = 0.05f,
              .decay = 0.12f,
              .lowCut = 6000,
              .highCut = 12000,
              .seed = 11});
    return out;
}

// The tone carries this hit: it drops by more than an octave, while the upper cut of the noise
// closes from 2500 to 600, so the debris grows duller as it fades.
std::vector<float> IglooHit(int rate) {
    std::vector<float> out;
    AddTone(out, rate,
            {.duration = 0.35,
             .frequency = 120,
             .endFrequency = 55,
             .amplitude = 0.9f,
             .attack = 0.002f,
             .decay = 0.09f});
    AddNoise(out, rate,
             {.duration = 0.25,
              .amplitude = 0.6f,
              .attack = 0.002f,
              .decay = 0.06f,
              .lowCut = 150,
              .highCut = 2500,
              .highCutEnd = 600,
              .seed = 21});
    return out;
}

// The balance is the reverse of IglooHit: noise at 0.8 over a tone at 0.4, so it reads as bursting
// snow more than as a heavy blow.
std::vector<float> SnowmanHit(int rate) {
    std::vector<float> out;
    AddNoise(out, rate,
             {.duration = 0.4,
              .amplitude = 0.8f,
              .attack = 0.004f,
              .decay = 0.1f,
              .lowCut = 200,
              .highCut = 3500,
              .highCutEnd = 800,
              .seed = 31});
    AddTone(out, rate,
            {.duration = 0.25,
             .frequency = 220,
             .endFrequency = 110,
             .amplitude = 0.4f,
             .attack = 0.003f,
             .decay = 0.06f});
    return out;
}

// The first tone rises by a fifth, from 520 to 780, with a fast vibrato for the voice; the second,
// low and short, is the body being struck.
std::vector<float> PenguinBump(int rate) {
    std::vector<float> out;
    AddTone(out, rate,
            {.duration = 0.28,
             .frequency = 520,
             .endFrequency = 780,
             .amplitude = 0.6f,
             .attack = 0.01f,
             .decay = 0.12f,
             .fmRatio = 1.0f,
             .fmIndex = 0.8f,
             .fmIndexDecay = 0.08f,
             .vibratoRate = 18,
             .vibratoDepth = 0.6f});
    AddTone(out, rate,
            {.duration = 0.12,
             .frequency = 160,
             .endFrequency = 90,
             .amplitude = 0.5f,
             .attack = 0.002f,
             .decay = 0.04f});
    return out;
}

// Two quick rising squawks: a walking penguin taken by surprise.
std::vector<float> WaddlerSquawk(int rate) {
    std::vector<float> out;
    // The second squawk starts 10 ms after the first has ended (0.12 s long, next at 0.13 s),
    // which keeps them apart as two calls.
    for (double start : {0.0, 0.13})
        AddTone(out, rate,
                {.start = start,
                 .duration = 0.12,
                 .frequency = 640,
                 .endFrequency = 980,
                 .amplitude = 0.5f,
                 .attack = 0.008f,
                 .decay = 0.05f,
                 .fmRatio = 1.0f,
                 .fmIndex = 1.2f,
                 .fmIndexDecay = 0.05f});
    return out;
}

// A soft, muffled whump of snow pushed aside.
std::vector<float> DriftThump(int rate) {
    std::vector<float> out;
    // The upper cut starts at only 900 and closes to 200, and the attack is slower than in the
    // harder hits; both keep the sound muffled.
    AddNoise(out, rate,
             {.duration = 0.35,
              .amplitude = 0.7f,
              .attack = 0.01f,
              .decay = 0.12f,
              .lowCut = 60,
              .highCut = 900,
              .highCutEnd = 200,
              .seed = 43});
    AddTone(out, rate,
            {.duration = 0.2,
             .frequency = 110,
             .endFrequency = 70,
             .amplitude = 0.35f,
             .attack = 0.005f,
             .decay = 0.07f});
    return out;
}

// A plunge: a burst of bright spray over a deep gulp falling away.
std::vector<float> WaterSplash(int rate) {
    // Both layers start together, but the spray lasts 0.6 s and the gulp 0.3 s, so the splash ends
    // on noise alone.
    std::vector<float> out;
    AddNoise(out, rate,
             {.duration = 0.6,
              .amplitude = 0.6f,
              .attack = 0.005f,
              .decay = 0.2f,
              .lowCut = 400,
              .highCut = 6000,
              .highCutEnd = 1200,
              .seed = 47});
    AddTone(out, rate,
            {.duration = 0.3,
             .frequency = 220,
             .endFrequency = 60,
             .amplitude = 0.4f,
             .attack = 0.01f,
             .decay = 0.1f});
    return out;
}

std::vector<float> IceCrack(int rate) {
    std::vector<float> out;
    Noise timing(41);
    for (std::uint32_t i = 0; i < 9; ++i) {
        // For draws between 0 and 1 the product leans towards 0, so the clicks crowd near the
        // start and thin out: 0.5 and 0.5 give 0.08 s, where a single draw of 0.5 would give 0.16
        // s. The times are not sorted, so the level, which falls from 0.7 to 0.3 with i, does not
        // strictly follow the order in which the clicks are heard.
        const double at = 0.32 * timing.Uniform() * timing.Uniform();
        AddNoise(out, rate,
                 {.start = at,
                  .duration = 0.03,
                  .amplitude = 0.7f - 0.05f * float(i),
                  .attack = 0.0005f,
                  .decay = 0.006f,
                  .lowCut = 1800,
                  .highCut = 10000,
                  .seed = 100 + i});
    }
    // A modulation ratio of 1.41 is far from a whole number, so the partials are inharmonic and
    // the faint ring sounds like glass or ice, not like a note.
    AddTone(out, rate,
            {.duration = 0.45,
             .frequency = 2600,
             .endFrequency = 1700,
             .amplitude = 0.12f,
             .attack = 0.001f,
             .decay = 0.1f,
             .fmRatio = 1.41f,
             .fmIndex = 2.0f,
             .fmIndexDecay = 0.05f});
    return out;
}

// Everything sweeps upwards: both cuts of the noise rise, and the tone climbs two octaves from 180
// to 720. The noise takes 0.15 s to swell, so the launch sounds like a rush of air and not a bang.
std::vector<float> Launch(int rate) {
    std::vector<float> out;
    AddNoise(out, rate,
             {.duration = 0.6,
              .amplitude = 0.9f,
              .attack = 0.15f,
              .decay = 0.25f,
              .lowCut = 300,
              .lowCutEnd = 1200,
              .highCut = 1200,
              .highCutEnd = 6000,
              .seed = 51});
    AddTone(out, rate,
            {.duration = 0.5,
             .frequency = 180,
             .endFrequency = 720,
             .amplitude = 0.25f,
             .attack = 0.05f,
             .decay = 0.25f});
    return out;
}

// A short taut creak, higher at every step of the pull.
template <int Step> std::vector<float> PullTension(int rate) {
    std::vector<float> out;
    // Each step is three semitones higher: step 0 is note 57 (220 Hz) and step 5 is note 72 (about
    // 523 Hz). The step is a template parameter because a recipe's maker receives only the sample
    // rate.
    const float frequency = MidiToFrequency(static_cast<float>(57 + 3 * Step));
    AddTone(out, rate,
            {.duration = 0.14,
             .frequency = frequency,
             .endFrequency = frequency * 1.04f,
             .amplitude = 0.5f,
             .attack = 0.004f,
             .decay = 0.05f,
             .fmRatio = 1.5f,
             .fmIndex = 0.8f,
             .fmIndexDecay = 0.03f});
    AddNoise(out, rate,
             {.duration = 0.06,
              .amplitude = 0.12f,
              .attack = 0.002f,
              .decay = 0.015f,
              .lowCut = 1500,
              .highCut = 5000,
              .seed = static_cast<std::uint32_t>(300 + Step)});
    return out;
}

std::vector<float> Win(int rate) {
    std::vector<float> out;
    const std::array<float, 4> run{72, 76, 79, 84}; // C5 E5 G5 C6
    // The run's notes start 0.11 s apart and last 0.3 s, so they overlap; the last starts at 0.33
    // s.
    for (std::size_t i = 0; i < run.size(); ++i) {
        AddTone(out, rate,
                {.start = 0.11 * double(i),
                 .duration = 0.3,
                 .frequency = MidiToFrequency(run[i]),
                 .amplitude = 0.35f,
                 .attack = 0.01f,
                 .decay = 0.15f,
                 .fmRatio = 1.0f,
                 .fmIndex = 1.5f,
                 .fmIndexDecay = 0.1f});
    }
    // The same four notes return as a held chord at 0.45 s, about where a fifth note of the run
    // would fall. They sound at once and add up, so each is quieter than a note of the run.
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        AddTone(out, rate,
                {.start = 0.45,
                 .duration = 1.15,
                 .frequency = MidiToFrequency(note),
                 .amplitude = 0.22f,
                 .attack = 0.02f,
                 .decay = 0.45f,
                 .fmRatio = 1.0f,
                 .fmIndex = 1.2f,
                 .fmIndexDecay = 0.3f,
                 .vibratoRate = 5,
                 .vibratoDepth = 0.08f});
    }
    // An octave above the top of the chord; with a decay of 0.25 it rings for 1.25 s and ends at
    // 1.7 s, just after the chord.
    AddTone(out, rate, Bell(0.45, MidiToFrequency(96), 0.2f, 0.25f, 3.5f));
    return out;
}

std::vector<float> Fail(int rate) {
    std::vector<float> out;
    const std::array<float, 4> fall{67, 66, 65, 64}; // G4 F#4 F4 E4
    for (std::size_t i = 0; i < fall.size(); ++i) {
        // The last note is treated apart: it is held for 0.6 s, slides down by 0.7 of a semitone
        // and wavers. The others last 0.28 s at a spacing of 0.26 s, so each runs slightly into
        // the next without a gap.
        const bool last = i + 1 == fall.size();
        AddTone(out, rate,
                {.start = 0.26 * double(i),
                 .duration = last ? 0.6 : 0.28,
                 .frequency = MidiToFrequency(fall[i]),
                 .endFrequency = last ? MidiToFrequency(fall[i] - 0.7f) : 0.0f,
                 .amplitude = 0.5f,
                 .attack = 0.015f,
                 .decay = last ? 0.3f : 0.2f,
                 .fmRatio = 1.0f,
                 .fmIndex = 0.7f,
                 .fmIndexDecay = 0.15f,
                 .vibratoRate = last ? 6.0f : 0.0f,
                 .vibratoDepth = 0.25f});
    }
    return out;
}

// Four bars at 120 beats a minute over C, A minor, F and G, with a pad, a round bass, a soft kick,
// a pentatonic bell melody and light hats; the tails wrap onto the start.
std::vector<float> Music(int rate) {
    constexpr double kBeat = 0.5;
    constexpr double kBar = 4 * kBeat;
    constexpr int kBars = 4;
    // The first note of each row is the bass and the other three are the pad; the loops below rely
    // on that order.
    const std::array<std::array<float, 4>, kBars> chords{{
        {48, 60, 64, 67}, // C: bass C3, C4 E4 G4
        {45, 57, 60, 64}, // Am
        {41, 57, 60, 65}, // F
        {43, 55, 59, 62}, // G
    }};
    // Melody, one entry per eighth note: a MIDI note, or 0 for a rest.
    const std::array<float, 32> melody{76, 0, 79, 0,  81, 79, 76, 0, 72, 0, 76, 0,  79, 0,  76, 74,
                                       72, 0, 74, 76, 0,  72, 69, 0, 74, 0, 79, 76, 74, 72, 74, 0};
    std::vector<float> out;
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        const auto& chord = chords[static_cast<std::size_t>(bar)];
        for (std::size_t k = 1; k < chord.size(); ++k) {
            // Each pad note sounds twice, the second 0.06 of a semitone sharp. The pair drifts in
            // and out of phase, about once a second around middle C, which makes the pad fuller.
            for (float detune : {0.0f, 0.06f}) {
                AddTone(out, rate,
                        {.start = at,
                         .duration = kBar + 0.6,
                         .frequency = MidiToFrequency(chord[k] + detune),
                         .amplitude = 0.07f,
                         .attack = 0.35f,
                         .decay = 2.5f});
            }
        }
        for (int beat : {0, 2, 3}) {
            AddTone(out, rate,
                    {.start = at + beat * kBeat,
                     .duration = 0.45,
                     .frequency = MidiToFrequency(chord[0]),
                     .amplitude = 0.32f,
                     .attack = 0.008f,
                     .decay = 0.22f,
                     .fmRatio = 1.0f,
                     .fmIndex = 0.9f,
                     .fmIndexDecay = 0.1f});
        }
        // The kick falls on every beat, stronger on the first and third; the hat follows half a
        // beat later, at 0.25 s for the first. Hat seeds run from 200 to 215, so no two hats share
        // one.
        for (int beat = 0; beat < 4; ++beat) {
            AddTone(out, rate,
                    {.start = at + beat * kBeat,
                     .duration = 0.18,
                     .frequency = 95,
                     .endFrequency = 48,
                     .amplitude = beat % 2 == 0 ? 0.3f : 0.18f,
                     .attack = 0.002f,
                     .decay = 0.06f});
            AddNoise(out, rate,
                     {.start = at + beat * kBeat + kBeat / 2,
                      .duration = 0.05,
                      .amplitude = 0.05f,
                      .attack = 0.001f,
                      .decay = 0.012f,
                      .lowCut = 6000,
                      .highCut = 14000,
                      .seed = static_cast<std::uint32_t>(200 + bar * 4 + beat)});
        }
    }
    for (std::size_t i = 0; i < melody.size(); ++i) {
        // Rests must be skipped here, because 0 is itself a valid MIDI note and would add a tone
        // of about 8 Hz.
        if (melody[i] <= 0) continue;
        // An entry lasts half a beat, so entry 4 starts at 1 s and the 32 entries fill exactly the
        // 8 s of the four bars.
        AddTone(out, rate, Bell(double(i) * kBeat / 2, MidiToFrequency(melody[i]), 0.16f, 0.2f));
    }
    // This has to come after every layer has been added, since the last pad runs to 8.6 s and its
    // tail belongs at the start of the loop. The loop length is 8 s times the rate, 384000 samples
    // at 48000.
    FoldIntoLoop(out, static_cast<std::size_t>(std::llround(kBars * kBar * rate)));
    return out;
}

// A shower of coins landing in the purse: bells a step higher each, closer together as they fall.
std::vector<float> CoinsPaid(int rate) {
    std::vector<float> out;
    const std::array<float, 6> notes{83, 88, 86, 91, 90, 95};
    double at = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        AddTone(out, rate, Bell(at, MidiToFrequency(notes[i]), 0.5f - 0.04f * float(i), 0.08f));
        // The gaps shrink from 0.075 s to 0.051 s, putting the bells at 0, 0.075, 0.144, 0.207,
        // 0.264 and 0.315 s.
        at += 0.075 - 0.006 * double(i);
    }
    AddNoise(out, rate,
             {.duration = 0.45,
              .amplitude = 0.06f,
              .attack = 0.01f,
              .decay = 0.15f,
              .lowCut = 5000,
              .highCut = 12000,
              .seed = 21});
    return out;
}

// A card flicked over: a short swish of paper and a soft knock as it lands face up.
std::vector<float> CardTurn(int rate) {
    std::vector<float> out;
    AddNoise(out, rate,
             {.duration = 0.16,
              .amplitude = 0.5f,
              .attack = 0.03f,
              .decay = 0.05f,
              .lowCut = 900,
              .lowCutEnd = 2500,
              .highCut = 5000,
              .highCutEnd = 9000,
              .seed = 23});
    // The knock comes at 0.13 s, before the swish ends at 0.16 s, so the two are heard as one
    // movement.
    AddTone(out, rate,
            {.start = 0.13,
             .duration = 0.12,
             .frequency = 420,
             .endFrequency = 300,
             .amplitude = 0.35f,
             .attack = 0.002f,
             .decay = 0.03f});
    return out;
}

// A sparkle rising as an item is put on.
std::vector<float> ItemEquip(int rate) {
    std::vector<float> out;
    const std::array<float, 4> notes{79, 84, 88, 91}; // G5 C6 E6 G6
    for (std::size_t i = 0; i < notes.size(); ++i)
        AddTone(out, rate, Bell(0.045 * double(i), MidiToFrequency(notes[i]), 0.4f, 0.12f, 3.0f));
    // The shimmer starts at 0.1 s and takes 0.04 s to rise, so it peaks about when the last bell
    // strikes at 0.135 s.
    AddNoise(out, rate,
             {.start = 0.1,
              .duration = 0.4,
              .amplitude = 0.05f,
              .attack = 0.04f,
              .decay = 0.12f,
              .lowCut = 7000,
              .highCut = 14000,
              .seed = 29});
    return out;
}

using Maker = std::vector<float> (*)(int);

struct Recipe {
    std::string_view name;
    // A plain function pointer, which lets the table be constant; a maker therefore cannot carry
    // state of its own.
    Maker make;
    bool loops;
};

// A new sound needs a row here; the array size, the list of names and the registration follow from
// it. A looping row needs a maker that folds its tail back onto the start, as Music does.
constexpr auto kRecipes = std::to_array<Recipe>({
    {ClipNames::ButtonClick, ButtonClick, false},
    {ClipNames::Coin, Coin, false},
    {ClipNames::Key, Key, false},
    {ClipNames::IglooHit, IglooHit, false},
    {ClipNames::SnowmanHit, SnowmanHit, false},
    {ClipNames::PenguinBump, PenguinBump, false},
    {ClipNames::WaddlerSquawk, WaddlerSquawk, false},
    {ClipNames::DriftThump, DriftThump, false},
    {ClipNames::WaterSplash, WaterSplash, false},
    {ClipNames::IceCrack, IceCrack, false},
    {ClipNames::Launch, Launch, false},
    {ClipNames::Win, Win, false},
    {ClipNames::Fail, Fail, false},
    {ClipNames::Music, Music, true},
    {ClipNames::CoinsPaid, CoinsPaid, false},
    {ClipNames::CardTurn, CardTurn, false},
    {ClipNames::ItemEquip, ItemEquip, false},
    {ClipNames::kPullTension[0], PullTension<0>, false},
    {ClipNames::kPullTension[1], PullTension<1>, false},
    {ClipNames::kPullTension[2], PullTension<2>, false},
    {ClipNames::kPullTension[3], PullTension<3>, false},
    {ClipNames::kPullTension[4], PullTension<4>, false},
    {ClipNames::kPullTension[5], PullTension<5>, false},
});

// Compares each pair once, at compile time, so a repeated name stops the build and costs nothing
// at run time.
constexpr bool NamesAreDistinct() {
    for (std::size_t i = 0; i < kRecipes.size(); ++i)
        for (std::size_t j = i + 1; j < kRecipes.size(); ++j)
            if (kRecipes[i].name == kRecipes[j].name) return false;
    return true;
}
static_assert(NamesAreDistinct(), "two recipes make a clip of the same name");

// Filled at compile time in the table's order and sized by it, so the names cannot drift from the
// recipes.
constexpr auto kNames = [] {
    std::array<std::string_view, kRecipes.size()> names;
    for (std::size_t i = 0; i < kRecipes.size(); ++i)
        names[i] = kRecipes[i].name;
    return names;
}();

} // namespace

// The span looks at a constant with static storage, so it stays valid for the whole run and can be
// asked for before the clips are registered.
std::span<const std::string_view> GameClipNames() {
    return kNames;
}

// The name is copied into a string of its own, while the maker is passed as a pointer, so this
// loop synthesizes no sound itself.
void RegisterGameClips() {
    for (const Recipe& recipe : kRecipes)
        Engine::ClipLibrary::Register({std::string(recipe.name), recipe.make, recipe.loops});
}

} // namespace Kestro
