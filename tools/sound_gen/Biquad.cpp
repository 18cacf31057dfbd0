/*
 * Turns a frequency, a Q and a sample rate into filter coefficients. The three factories differ
 * just in the kind they pass to Design, and each returns a filter with silent history.
 */
#include "tools/sound_gen/Biquad.h"

#include <algorithm>
#include <cmath>

namespace sound {

Biquad Biquad::Design(Kind kind, float hz, float q, float rate) {
    // Staying below half the sample rate keeps sin(w), and so alpha, positive, which a stable
    // filter needs with a positive q.
    hz = std::clamp(hz, 10.0f, rate * 0.45f);
    const float w = 2.0f * 3.14159265f * hz / rate;
    const float cs = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    float b0, b1, b2;
    switch (kind) {
    case Kind::Low:
        b0 = (1 - cs) / 2, b1 = 1 - cs, b2 = (1 - cs) / 2;
        break;
    case Kind::High:
        b0 = (1 + cs) / 2, b1 = -(1 + cs), b2 = (1 + cs) / 2;
        break;
    default:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    // Dividing by a0 here spares Process a division per sample.
    const float a0 = 1 + alpha;
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = -2 * cs / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::LowPass(float hz, float q, float rate) {
    return Design(Kind::Low, hz, q, rate);
}
Biquad Biquad::HighPass(float hz, float q, float rate) {
    return Design(Kind::High, hz, q, rate);
}
Biquad Biquad::BandPass(float hz, float q, float rate) {
    return Design(Kind::Band, hz, q, rate);
}

void Biquad::Retune(const Biquad& o) {
    b0_ = o.b0_;
    b1_ = o.b1_;
    b2_ = o.b2_;
    a1_ = o.a1_;
    a2_ = o.a2_;
}

} // namespace sound
