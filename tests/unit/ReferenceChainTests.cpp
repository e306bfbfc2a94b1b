// The chain written out the plain way: the framework's filters, smoothers and
// delay line, the chain's scalar tanh, one sample at a time and every smoother read in
// the documented order. processBlock computes the same chain with its own stage
// code, SIMD lanes and per-block decisions; it must give the very same bits, also
// while ramps started in the middle of the stream are running.

#include "ChainFixture.h"
#include "Limiter.h"
#include "ParameterReading.h"
#include "Saturation.h"

namespace
{
namespace id = ParameterIds;

using Smoother = juce::SmoothedValue<float>;

// Takes nothing from the processor but its parameter values.
class ReferenceChain
{
public:
    // Holds a reference only, so the processor must outlive the chain; every target is re-read
    // from its raw parameters on each call.
    explicit ReferenceChain (const OrbAudioProcessor& processor) : p (processor) {}

    // Resets every filter, smoother, delay line and limiter memory and sets each smoother to its
    // current target with no ramp, so a freshly prepared chain starts settled on the parameter
    // values.
    void prepare (double sampleRate, int blockSize)
    {
        fs = sampleRate;
        const juce::dsp::ProcessSpec processSpec { fs, (juce::uint32) blockSize, 2 };

        // Records the starting channel mode so that process only reacts to later changes, when it
        // hands the limiter memories across.
        dualMonoActive = readChoiceIndex (p.channelModeRaw, 1) == 1;
        resetTo (dualMonoSmoother, 0.023f, dualMonoActive ? 1.0f : 0.0f);

        using Coefficients = juce::dsp::IIR::Coefficients<float>;
        const auto peak2500 = Coefficients::makePeakFilter (fs, 2500.0f, 0.5f, 1.0f);
        preparePair (highPass20, Coefficients::makeHighPass (fs, 20.0f, 0.7f));
        preparePair (highPass12, Coefficients::makeHighPass (fs, 12.0f, 0.707f));
        preparePair (lowShelf220, Coefficients::makeLowShelf (fs, 220.0f, 0.707f, 1.0f));
        preparePair (bandPass, Coefficients::makePeakFilter (fs, 850.0f, 0.65f, 1.0f));
        // The top low-pass sits at 20 kHz unless that passes 0.49·fs: at 22050 Hz it becomes
        // 10804.5 Hz.
        preparePair (lowPassTop, Coefficients::makeLowPass (fs, std::min (0.49f * (float) fs, 20000.0f), 0.7f));
        preparePair (peak2500A, peak2500);
        preparePair (peak2500B, peak2500);
        preparePair (lowShelf300, Coefficients::makeLowShelf (fs, 300.0f, 0.707f, 1.0f));
        preparePair (highShelf900, Coefficients::makeHighShelf (fs, 900.0f, 0.707f, 1.0f));

        using Type = juce::dsp::StateVariableTPTFilterType;
        // All four state-variable filters are Butterworth (resonance 1/√2); only their type
        // differs, and the pre and post pairs share cutoffs through setCutoffs.
        for (auto* filter : { &preHighPass, &preLowPass, &postHighPass, &postLowPass })
        {
            filter->prepare (processSpec);
            filter->setResonance (1.0f / std::sqrt (2.0f));
        }
        preHighPass.setType (Type::highpass);
        postHighPass.setType (Type::highpass);
        preLowPass.setType (Type::lowpass);
        postLowPass.setType (Type::lowpass);
        setCutoffs (highPassTarget(), lowPassTarget());

        resetTo (hpfSmoother, 0.02, highPassTarget());
        resetTo (lpfSmoother, 0.02, lowPassTarget());
        resetTo (placementSmoother, 0.02, placementTarget());
        // Limiter gain memories start at unity, meaning no reduction.
        gainLeft = gainRight = gainLinked = 1.0f;
        resetTo (driveSmoother, 0.02f, driveTarget());
        resetTo (freqSmoother, 0.02f, frequencyTarget());
        resetTo (amountSmoother, 0.02f, amountTarget());
        resetTo (inputGainSmoother, 0.02f, decibelsToGain (readParameter (p.inputGainRaw, 0.0f, -30.0f, 30.0f)));
        resetTo (outputGainSmoother, 0.02f, decibelsToGain (readParameter (p.outputGainRaw, 0.0f, -30.0f, 30.0f)));
        const auto mode = readChoiceIndex (p.limiterButtonRaw, 2);
        resetTo (limiterOnSmoother, 0.023f, mode != 0 ? 1.0f : 0.0f);
        // The release coefficient depends on both the limiter mode and the sample rate, so it is
        // smoothed like any other parameter.
        resetTo (releaseSmoother, 0.023f, limiterReleaseCoefficient (mode, (float) fs));
        resetTo (mixSmoother, 0.02f, mixTarget());
        resetTo (wetSmoother, 0.02f, wetTarget());
        resetTo (polaritySmoother, 0.05f, polarityTarget());

        // Room for the 6 ms delay: at 44100 Hz, ceil(264.6) gives 265 samples, and 96000 Hz gives
        // 576, both below the 8192 clamp.
        maxDelay = juce::jlimit (0, 8192, (int) std::ceil ((float) fs * 0.006f));
        // Eight samples of headroom above maxDelay leave the linear interpolation room at the
        // largest delay.
        delayLine.setMaximumDelayInSamples (maxDelay + 8);
        delayLine.prepare (processSpec);
        delayLine.reset();
        resetTo (delaySmoother, 0.023f, delayTarget());
    }

    // Sets every smoother's target from the current parameters, then runs the chain sample by
    // sample; only the first two channels are touched, and a one-channel buffer takes the mono
    // limiter path.
    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::ScopedNoDenormals noDenormals;
        const auto n = buffer.getNumSamples();
        const auto channels = std::min (buffer.getNumChannels(), 2);
        const auto stereo = channels == 2;

        wetSmoother.setTargetValue (wetTarget());
        inputGainSmoother.setTargetValue (decibelsToGain (readParameter (p.inputGainRaw, 0.0f, -30.0f, 30.0f)));
        outputGainSmoother.setTargetValue (decibelsToGain (readParameter (p.outputGainRaw, 0.0f, -30.0f, 30.0f)));
        mixSmoother.setTargetValue (mixTarget());
        const auto mode = readChoiceIndex (p.limiterButtonRaw, 2);
        limiterOnSmoother.setTargetValue (mode != 0 ? 1.0f : 0.0f);
        releaseSmoother.setTargetValue (limiterReleaseCoefficient (mode, (float) fs));

        // Dual mono needs two channels; a mono buffer never switches mode and keeps its link fixed
        // at 1.
        const auto dual = stereo && readChoiceIndex (p.channelModeRaw, 1) == 1;
        // On a mode switch the limiter memories are handed over: entering dual mono gives both
        // channels the linked gain, leaving it keeps the smaller, stronger reduction of the two.
        if (stereo && dual != dualMonoActive)
        {
            if (dual)
                gainLeft = gainRight = gainLinked;
            else
                gainLinked = std::min (gainLeft, gainRight);
            dualMonoActive = dual;
        }
        dualMonoSmoother.setTargetValue (dual ? 1.0f : 0.0f);

        driveSmoother.setTargetValue (driveTarget());
        freqSmoother.setTargetValue (frequencyTarget());
        amountSmoother.setTargetValue (amountTarget());
        // The band-pass is designed from the values before this block's ramps begin; while ramping
        // it is redesigned per sample further down.
        updateBandPass (driveSmoother.getCurrentValue(), freqSmoother.getCurrentValue());
        placementSmoother.setTargetValue (placementTarget());
        polaritySmoother.setTargetValue (polarityTarget());
        hpfSmoother.setTargetValue (highPassTarget());
        lpfSmoother.setTargetValue (lowPassTarget());
        delaySmoother.setTargetValue (delayTarget());

        // Both levels are linear and just below 1.0: the threshold is about 0.99885 and the
        // ceiling about 0.99965, so the clip sits above where reduction starts.
        const auto threshold = std::pow (10.0f, -0.0005f);
        const auto ceiling = std::pow (10.0f, -0.00015f);
        // The limiter runs while it is on or still fading in or out; only a limiter that is off
        // and settled is skipped.
        const auto limiterActive = limiterOnSmoother.getCurrentValue() > 0.000001f
                                   || limiterOnSmoother.getTargetValue() > 0.000001f;

        // One ramping smoother is enough to put the whole block on the per-sample path.
        auto ramping = false;
        for (auto* s : { &hpfSmoother, &lpfSmoother, &placementSmoother, &driveSmoother, &freqSmoother, &amountSmoother,
                         &inputGainSmoother, &outputGainSmoother, &mixSmoother, &wetSmoother, &dualMonoSmoother,
                         &limiterOnSmoother, &releaseSmoother, &delaySmoother, &polaritySmoother })
            ramping = ramping || s->isSmoothing();

        // Settled, every value is read once for the block; ramping, every smoother steps once per sample.
        const auto read = [ramping] (Smoother& smoother)
        { return ramping ? smoother.getNextValue() : smoother.getCurrentValue(); };
        // These are kept across samples, so in a settled block the values read at sample 0 serve
        // every later sample.
        float inputGain {}, outputGain {}, mix {}, wet {}, placement {}, polarity {}, delay {}, amount {}, link {},
            limiterAmount {}, release {}, driveGain {};

        for (int i = 0; i < n; ++i)
        {
            if (ramping || i == 0)
            {
                inputGain = read (inputGainSmoother);
                outputGain = read (outputGainSmoother);
                mix = read (mixSmoother);
                wet = read (wetSmoother);
                placement = read (placementSmoother);
                polarity = read (polaritySmoother);
                delay = clampDelay (read (delaySmoother));
                amount = read (amountSmoother);
                // link is 1 for fully dual mono and 0 for fully linked; mono input stays at 1,
                // using the left memory alone.
                link = stereo ? juce::jlimit (0.0f, 1.0f, read (dualMonoSmoother)) : 1.0f;
                limiterAmount = read (limiterOnSmoother);
                release = read (releaseSmoother);

                // The band-pass follows per sample only while ramping, with the drive
                // before this sample's step; a settled block set it with the targets.
                if (ramping)
                    updateBandPass (driveSmoother.getCurrentValue(), freqSmoother.getNextValue());

                // The cutoffs and drive gain are read after the band-pass update, keeping the
                // order in which each smoother is stepped.
                const auto highPassHz = read (hpfSmoother);
                setCutoffs (highPassHz, read (lpfSmoother));
                driveGain = decibelsToGain (read (driveSmoother));
            }

            // Mix times wet sets how much of the processed signal reaches the output; bypass
            // drives wet, and with it the crossfade, to 0.
            const auto crossfade = juce::jlimit (0.0f, 1.0f, mix * wet);
            float x[2], s[2];

            for (int c = 0; c < channels; ++c)
            {
                x[c] = buffer.getSample (c, i);
                // Non-finite input is replaced by silence both in the chain and in the dry side of
                // the final crossfade.
                if (! std::isfinite (x[c]))
                    x[c] = 0.0f;

                auto d = x[c] * inputGain;
                // The unprocessed, gain-adjusted sample is kept for the sum with the wet path at
                // the end.
                const auto d0 = d;

                // Placement 0 puts the high- and low-pass pair before the drive chain and 1 after
                // it; the pre pair is skipped entirely once placement has reached 1.
                if (1.0f - placement > 0.000001f)
                    d = d + (1.0f - placement) * (preLowPass.processSample (c, preHighPass.processSample (c, d)) - d);

                // Fixed stage order, with drive applied between the first peak filter and the 12
                // Hz high-pass; the scenario comments explain why the order of the 0 dB stages
                // matters.
                auto w = highPass20[c].processSample (d);
                w = peak2500A[c].processSample (w);
                w = highPass12[c].processSample (w * driveGain);
                w = lowShelf220[c].processSample (w);
                w = bandPass[c].processSample (w);
                w = peak2500B[c].processSample (w);
                w = lowShelf300[c].processSample (w);
                w = highShelf900[c].processSample (w);
                w = lowPassTop[c].processSample (w);

                // Once wet has faded fully out, saturation stops, but the filters and delay still
                // run so their state keeps following the signal.
                if (wet > 0.000001f)
                    w = Saturation::tanh (w);

                if (placement > 0.000001f)
                    w = w + placement * (postLowPass.processSample (c, postHighPass.processSample (c, w)) - w);

                delayLine.pushSample (c, w);
                // The delay is fractional, in samples, and the polarity smoother may be anywhere
                // between -1 and 1 during its ramp.
                w = delayLine.popSample (c, delay) * polarity;

                // The dry input plus the delayed wet path scaled by amount, then the output gain.
                s[c] = (d0 + w * amount) * outputGain;
            }

            if (limiterActive)
            {
                const auto gainFor = [&] (float magnitude, float& memory)
                {
                    // Instant attack and smoothed release: a lower target is taken at once, a
                    // higher one is approached with release as the weight on the old memory.
                    // Example: magnitude 2 gives a target of about 0.4994.
                    const auto target = magnitude > threshold ? threshold / magnitude : 1.0f;
                    memory = memory > target ? target : (1.0f - release) * target + release * memory;
                    return memory;
                };
                const auto clip = [&] (float v) { return juce::jlimit (-ceiling, ceiling, v); };
                // The limited sample comes in as y·a + s·(1 − a), and the link blend is clipped
                // once more: a fully-on limiter then never lets rounding past the ceiling.
                const auto blend = [&] (float original, float limited)
                { return limited * limiterAmount + original * (1.0f - limiterAmount); };

                if (! stereo)
                {
                    s[0] = blend (s[0], clip (s[0] * gainFor (std::abs (s[0]), gainLeft)));
                }
                else
                {
                    // The linked gain uses the louder of the two channels, so both are reduced
                    // together; it is computed before the per-channel memories are updated.
                    const auto linked = gainFor (std::max (std::abs (s[0]), std::abs (s[1])), gainLinked);
                    const auto left = gainFor (std::abs (s[0]), gainLeft);
                    const auto right = gainFor (std::abs (s[1]), gainRight);
                    // Each limited channel blends its own and the linked result by link, and each
                    // part and the blend are clipped to the ceiling.
                    const auto limitedLeft = clip (clip (s[0] * left) * link + clip (s[0] * linked) * (1.0f - link));
                    const auto limitedRight = clip (clip (s[1] * right) * link + clip (s[1] * linked) * (1.0f - link));
                    s[0] = blend (s[0], limitedLeft);
                    s[1] = blend (s[1], limitedRight);
                }
            }

            // The output crossfades between the processed sample and the original, sanitized
            // input.
            for (int c = 0; c < channels; ++c)
                buffer.setSample (c, i, crossfade * s[c] + (1.0f - crossfade) * x[c]);
        }

        // With the limiter idle, all three memories return to unity and the two limiter smoothers
        // are advanced by the block length, since the loop above did not read them.
        if (! limiterActive)
        {
            gainLeft = gainRight = gainLinked = 1.0f;
            limiterOnSmoother.skip (n);
            releaseSmoother.skip (n);
        }
    }

private:
    using FilterPair = juce::dsp::IIR::Filter<float>[2];

    const OrbAudioProcessor& p;
    double fs = 44100.0;
    FilterPair highPass20, peak2500A, highPass12, lowShelf220, bandPass, peak2500B, lowShelf300, highShelf900, lowPassTop;
    juce::dsp::StateVariableTPTFilter<float> preHighPass, preLowPass, postHighPass, postLowPass;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLine;
    int maxDelay = 0;
    Smoother hpfSmoother, lpfSmoother, placementSmoother, driveSmoother, freqSmoother, amountSmoother, inputGainSmoother,
        outputGainSmoother, mixSmoother, wetSmoother, dualMonoSmoother, limiterOnSmoother, releaseSmoother,
        delaySmoother, polaritySmoother;
    float gainLeft = 1.0f, gainRight = 1.0f, gainLinked = 1.0f;
    bool dualMonoActive = false;

    // Bypass gives wet 0 and is faded by wetSmoother rather than cut.
    float wetTarget() const { return readSwitch (p.bypassOnRaw) ? 0.0f : 1.0f; }
    float mixTarget() const { return readParameter (p.globalMixRaw, 100.0f, 0.0f, 100.0f) / 100.0f; }
    float driveTarget() const { return readParameter (p.orbDriveDbRaw, 18.0f, 0.0f, 36.0f); }
    float frequencyTarget() const { return readParameter (p.orbFreqRaw, 1000.0f, 30.0f, 5000.0f); }
    float amountTarget() const { return readParameter (p.orbAmountRaw, 0.5f, 0.0f, 1.0f); }
    // filterButton index 1 gives placement 1, which puts the filter pair after the drive chain.
    float placementTarget() const { return readChoiceIndex (p.filterButtonRaw, 1) == 1 ? 1.0f : 0.0f; }
    float polarityTarget() const { return readSwitch (p.wetPolarityRaw) ? -1.0f : 1.0f; }
    // Both cutoffs are capped at 0.49·fs, so at 44100 Hz neither can pass 21609 Hz.
    float highPassTarget() const { return readParameter (p.hpfHzRaw, 10.0f, 10.0f, 0.49f * (float) fs); }
    float lowPassTarget() const { return readParameter (p.lpfHzRaw, 20000.0f, 10.0f, 0.49f * (float) fs); }

    // Converts milliseconds to samples and clamps them to the delay line: 3 ms at 44100 Hz is
    // 132.3 samples.
    float delayTarget() const
    {
        const auto samples = readParameter (p.msDelayForPhaseRaw, 0.0f, 0.0f, 6.0f) * 0.001f * (float) fs;
        return juce::jlimit (0.0f, (float) maxDelay, samples);
    }

    // Guards the smoothed delay, which is also clamped at each sample; a non-finite value becomes
    // 0.
    float clampDelay (float samples) const
    {
        return juce::jlimit (0.0f, (float) maxDelay, std::isfinite (samples) ? samples : 0.0f);
    }

    // reset sets the ramp length for the sample rate, and setCurrentAndTargetValue then jumps to
    // the value with no ramp.
    void resetTo (Smoother& smoother, double rampSeconds, float value) const
    {
        smoother.reset (fs, rampSeconds);
        smoother.setCurrentAndTargetValue (value);
    }

    // Both channels get the same coefficients, and each filter's state is cleared.
    static void preparePair (FilterPair& pair, const juce::dsp::IIR::Coefficients<float>::Ptr& coefficients)
    {
        for (auto& filter : pair)
        {
            filter.coefficients = coefficients;
            filter.reset();
        }
    }

    void setCutoffs (float highPassHz, float lowPassHz)
    {
        preHighPass.setCutoffFrequency (highPassHz);
        postHighPass.setCutoffFrequency (highPassHz);
        preLowPass.setCutoffFrequency (lowPassHz);
        postLowPass.setCutoffFrequency (lowPassHz);
    }

    // Q stays at 0.4 up to 12 dB of drive, then rises linearly to 1.0 at 24 dB: 18 dB gives 0.7.
    // The frequency is clamped to 30 Hz to min(5000 Hz, 0.49·fs).
    void updateBandPass (float driveDb, float frequency)
    {
        const auto d = juce::jlimit (0.0f, 24.0f, driveDb);
        const auto q = d <= 12.0f ? 0.4f : 0.4f + (d - 12.0f) * 0.6f / 12.0f;
        const auto f = juce::jlimit (30.0f, std::min (5000.0f, 0.49f * (float) fs), frequency);
        const auto design = juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (fs, f, q);
        for (auto& filter : bandPass)
            *filter.coefficients = design;
    }
};

using Settings = std::vector<std::pair<const char*, float>>;

// One test run: a channel count, rate and block size, the parameters set before prepare, and the
// changes applied while audio runs.
struct Scenario
{
    const char* name;
    int channels;
    double sampleRate;
    int blockSize;
    Settings initial;
    // Arrive while audio runs; taken back later, so every ramp also runs backwards.
    Settings changes;
};
} // namespace

class ReferenceChainTest : public ChainFixture
{
protected:
    // Gives a fresh processor and the reference chain the same starting parameters and the same
    // noise, feeds both block by block with the same parameter changes, then compares every sample
    // for exact equality.
    void expectSameAsReference (const Scenario& scenario)
    {
        SCOPED_TRACE (scenario.name);
        processor = std::make_unique<OrbAudioProcessor>();
        for (const auto& [parameterId, value] : scenario.initial)
            set (parameterId, value);
        prepare (scenario.sampleRate, scenario.blockSize);
        ReferenceChain reference (*processor);
        reference.prepare (scenario.sampleRate, scenario.blockSize);

        // Changes arrive at block 10 and are undone at block 25, leaving settled stretches before,
        // between and after so that ramps in both directions finish inside the run.
        constexpr int blocks = 40, changeAt = 10, takeBackAt = 25;
        const auto length = blocks * scenario.blockSize;
        auto actual = noise (scenario.channels, length, 0.8f, 5);
        auto expected = actual;
        Settings before;

        for (int block = 0; block < blocks; ++block)
        {
            if (block == changeAt)
                for (const auto& [parameterId, value] : scenario.changes)
                {
                    // Each parameter's value is saved before it changes, so block takeBackAt can
                    // restore it.
                    before.emplace_back (parameterId, get (parameterId));
                    set (parameterId, value);
                }
            if (block == takeBackAt)
                for (const auto& [parameterId, value] : before)
                    set (parameterId, value);

            const auto start = block * scenario.blockSize;
            // These buffers refer to the long buffers in place at offset start; processing them
            // writes straight into actual and expected.
            juce::AudioBuffer<float> actualBlock (actual.getArrayOfWritePointers(), scenario.channels, start, scenario.blockSize);
            juce::AudioBuffer<float> expectedBlock (expected.getArrayOfWritePointers(), scenario.channels, start, scenario.blockSize);
            processor->processBlock (actualBlock, midi);
            reference.process (expectedBlock);
        }

        // The comparison is exact float equality, and ASSERT_EQ ends the scenario at its first
        // mismatch, naming channel, sample and block.
        for (int c = 0; c < scenario.channels; ++c)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (actual.getSample (c, i), expected.getSample (c, i))
                    << "channel " << c << ", sample " << i << " (block " << i / scenario.blockSize << ")";
    }
};

TEST_F (ReferenceChainTest, ProcessBlockComputesTheReferenceChainBitForBit)
{
    const Scenario scenarios[] = {
        // At most rates the 0 dB stages pass every sample through bit for bit, whatever
        // their place; at 22.05 kHz the 220 Hz shelf does not, so the order shows.
        { "drive and frequency ramps", 2, 22050, 256, {}, { { id::orbDriveDb, 30 }, { id::orbFreq, 3000 } } },
        { "Post Pedal with filters, delay and polarity", 2, 44100, 100,
          { { id::filterButton, 1 }, { id::hpfHz, 200 }, { id::lpfHz, 3000 }, { id::msDelayForPhase, 3 } },
          { { id::filterButton, 0 }, { id::wetPolarity, 1 }, { id::msDelayForPhase, 5 }, { id::hpfHz, 50 }, { id::lpfHz, 8000 } } },
        { "Safe to Aggro with a switch to Dual Mono", 2, 96000, 512,
          { { id::limiterButton, 1 }, { id::outputGain, 20 } }, { { id::limiterButton, 2 }, { id::channelMode, 1 } } },
        { "mono limiter off and on again", 1, 48000, 64,
          { { id::limiterButton, 1 }, { id::outputGain, 20 } }, { { id::limiterButton, 0 } } },
        // Settled mono runs take the fixed stages as a pipeline over chunks of up to
        // 256 samples; the 0 dB stages that filter differ from rate to rate.
        { "mono Post Pedal in blocks longer than a chunk", 1, 44100, 300,
          { { id::filterButton, 1 }, { id::hpfHz, 200 }, { id::lpfHz, 3000 } }, { { id::orbDriveDb, 30 }, { id::orbFreq, 3000 } } },
        { "mono in odd blocks, loud and mixed", 1, 11025, 33, { { id::inputGain, 24 }, { id::globalMix, 70 } },
          { { id::orbDriveDb, 6 } } },
        { "bypass with mix and gains", 2, 44100, 256, { { id::globalMix, 60 } },
          { { id::bypassOn, 1 }, { id::inputGain, 10 }, { id::outputGain, -6 }, { id::orbAmount, 0.9f } } },
        // Once the wet fade is down, the polarity's longer ramp keeps the per-sample path
        // running: the unsaturated samples must go on to the filters after the drive stage
        // and the delay, which shows when the bypass is taken back.
        { "bypassed while the polarity still ramps", 2, 48000, 128, { { id::msDelayForPhase, 2 } },
          { { id::bypassOn, 1 }, { id::wetPolarity, 1 }, { id::msDelayForPhase, 4.5f }, { id::hpfHz, 250 } } },
        { "mono with every design ramping", 1, 44100, 96, { { id::filterButton, 0 } },
          { { id::orbDriveDb, 24 }, { id::orbFreq, 4000 }, { id::hpfHz, 80 }, { id::lpfHz, 9000 }, { id::filterButton, 1 } } },
    };

    // Each scenario starts a new processor and reference chain, so no state carries over from one
    // to the next.
    for (const auto& scenario : scenarios)
        expectSameAsReference (scenario);
}
