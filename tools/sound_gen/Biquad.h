#pragma once
// Second-order IIR filter (the usual low-pass, high-pass and band-pass designs), used to shape
// noise into card flicks and whooshes and to darken brass tones.

namespace sound {

class Biquad {
public:
    static Biquad LowPass(float hz, float q, float rate);
    static Biquad HighPass(float hz, float q, float rate);
    static Biquad BandPass(float hz, float q, float rate); // peak gain 1

    // Changes the design without clearing the state, for sweeps.
    void Retune(const Biquad& other);

    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    enum class Kind { Low, High, Band };
    static Biquad Design(Kind kind, float hz, float q, float rate);

    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace sound
