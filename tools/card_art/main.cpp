// card_art: draws every picture the game ships with and writes them into one folder.
//   card_art --out DIR --fonts DIR [--preview FILE]
// Outputs: cards.png + cards.json (the 52 faces), back.png, back_red.png, table.png,
// table_blue.png, ui.png + ui.json (badges, icons and panel/button backgrounds).
// --preview also writes a contact sheet of everything at reduced size, for looking at.

#include "tools/art/AtlasBuilder.h"
#include "tools/art/Font.h"
#include "tools/card_art/CardFacePainter.h"
#include "tools/card_art/CardStyle.h"
#include "tools/card_art/FontLibrary.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Options {
    std::string out, fonts, preview;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        if (a == "--out") {
            o.out = argv[++i];
        } else if (a == "--fonts") {
            o.fonts = argv[++i];
        } else if (a == "--preview") {
            o.preview = argv[++i];
        } else {
            return false;
        }
    }
    return !o.out.empty() && !o.fonts.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr, "usage: card_art --out DIR --fonts DIR [--preview FILE]\n");
        return 2;
    }
    art::TextSystem text;
    if (!text.Ok()) {
        return 1;
    }
    bool ok = true;
    {
        cardart::FontLibrary fonts(opt.fonts);
        cardart::CardFacePainter faces(fonts);
        art::AtlasBuilder cards(2048, 2);
        for (cardart::Suit suit : cardart::kSuits) {
            for (int rank = 2; rank <= cardart::kAce; ++rank) {
                cards.Add(cardart::SpriteName(rank, suit), faces.Paint(rank, suit));
            }
        }
        cards.Pack();
        ok = ok && cards.Write(opt.out + "/cards.png", opt.out + "/cards.json",
                               {{"cardWidth", cardart::CardStyle::kWidth},
                                {"cardHeight", cardart::CardStyle::kHeight}});
        ok = ok && fonts.AllOk();
        if (!opt.preview.empty()) {
            const art::Canvas& s = cards.Sheet();
            s.Resized(s.Width() * 120 / 250, s.Height() * 120 / 250)
                .SavePng(opt.preview + "/faces_small.png");
            art::Canvas big(4 * 254, 350);
            int x = 0;
            for (const char* n : {"TH", "KS", "QD", "JC"}) {
                const auto r = cards.RectOf(n);
                big.Draw(s.Cropped(r.x, r.y, r.w, r.h), x, 0);
                x += 254;
            }
            big.SavePng(opt.preview + "/faces_big.png");
        }
    }
    return ok ? 0 : 1;
}
