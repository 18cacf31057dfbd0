#pragma once
// How a design draws its panels: the colour of each part (by role: text, muted text, titles, the kinds
// of button, the backdrop, the banner on the felt, the shade behind table rows), the typefaces, and
// the picture sheet whose frames, buttons and switches the panels are made of. The panel builders
// name roles; the look says what each role is in the design.

#include "engine/Math.h"
#include "engine/Text.h"

#include <array>
#include <cstddef>
#include <optional>

namespace hearts {

enum class PanelRole : std::size_t {
    Ink,       // body text
    Muted,     // captions and secondary text
    Title,     // window titles
    Primary,   // the button that goes on (Continue, Close, Play again)
    Secondary, // every other button
    Danger,    // Quit, and what cannot be taken
    Gold,      // the winner
    Action,    // a button on the felt
    OnButton,  // a button's label and icon
    Backdrop,  // dims the table behind a modal panel
    Banner,    // a strip of text on the felt
    RowShade,  // behind a row of a table of figures
    Count
};

// A role of the design's palette, or a colour of its own (a picture drawn as it is, a clear area).
struct PanelTint {
    constexpr PanelTint(engine::Color c) : color(c) {} // NOLINT: a colour is a tint of its own
    constexpr explicit PanelTint(PanelRole r) : role(r), byRole(true) {}
    engine::Color color{};
    PanelRole role = PanelRole::Ink;
    bool byRole = false;
};

struct PanelLook {
    using Palette = std::array<engine::Color, static_cast<std::size_t>(PanelRole::Count)>;
    Palette palette{};
    // The tints of the buttons' faces, where the design's keys are tinted apart from its text (a pale
    // face under dark lettering); none: the palette.
    std::optional<Palette> keyFaces;
    engine::FontFace face = engine::FontFace::Sans;      // every label
    engine::FontFace titleFace = engine::FontFace::Sans; // window titles
    const char* atlas = "ui"; // the picture sheet: "panel", "button", "toggle_on", "toggle_off", ...

    engine::Color operator()(PanelTint t) const {
        return t.byRole ? palette[static_cast<std::size_t>(t.role)] : t.color;
    }
    // The face of a button of `t`.
    engine::Color Key(PanelTint t) const {
        return keyFaces && t.byRole ? (*keyFaces)[static_cast<std::size_t>(t.role)] : (*this)(t);
    }
    PanelLook& Set(PanelRole role, engine::Color c) {
        palette[static_cast<std::size_t>(role)] = c;
        return *this;
    }

    // The Mint design: white rounded cards, pill buttons in green and slate, DejaVu Sans.
    static PanelLook Mint() {
        using engine::Color;
        PanelLook look;
        look.Set(PanelRole::Ink, Color::Rgb(33, 36, 43))
            .Set(PanelRole::Muted, Color::Rgb(96, 102, 114))
            .Set(PanelRole::Title, Color::Rgb(33, 36, 43))
            .Set(PanelRole::Primary, Color::Rgb(46, 140, 86))
            .Set(PanelRole::Secondary, Color::Rgb(84, 96, 116))
            .Set(PanelRole::Danger, Color::Rgb(190, 52, 52))
            .Set(PanelRole::Gold, Color::Rgb(206, 150, 26))
            .Set(PanelRole::Action, Color::Rgb(204, 102, 28))
            .Set(PanelRole::OnButton, Color::White())
            .Set(PanelRole::Backdrop, Color::Rgb(0, 0, 0, 150))
            .Set(PanelRole::Banner, Color::Rgb(16, 40, 28, 215))
            .Set(PanelRole::RowShade, Color::Rgb(0, 0, 0, 18));
        return look;
    }
};

} // namespace hearts
