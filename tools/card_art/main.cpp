// card_art: draws every picture the game ships with and writes them into one folder.
//   card_art --out DIR --fonts DIR [--preview DIR]
// Outputs: three sets of card fronts as sheets with atlases, cards.png + cards.json (classic red and
// black), cards_4color (green clubs, blue diamonds, large indices) and cards_ivory (navy and crimson
// on ivory stock); six card backs back*.png; four table skins table*.png; ui.png + ui.json (badges,
// icons, nine-slice backgrounds, the rate prompt's stars and the prize wheel's pointer) and ui_old.png +
// ui_old.json (the same with the Old design's backgrounds); wheel.png
// (the prize wheel); and Previews/<design>.png, a small picture of each design for the pickers.
// --preview also writes pictures for looking at the art (a contact sheet, close-ups) into DIR.
//
// The pictures are independent, so they are drawn on several threads; each thread owns what it
// draws until it is joined, and only the font library is shared (it locks itself).

#include "tools/art/AtlasBuilder.h"
#include "tools/art/Font.h"
#include "tools/card_art/BackPainter.h"
#include "tools/card_art/CardFacePainter.h"
#include "tools/card_art/CardStyle.h"
#include "tools/card_art/FontLibrary.h"
#include "tools/card_art/PreviewPainter.h"
#include "tools/card_art/TablePainter.h"
#include "tools/card_art/UiPainter.h"
#include "tools/card_art/WheelPainter.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Cards are painted at the design size and written at the largest size the game shows them (about
// 170 pixels wide on the phone and 160 on the tablet screen): the sheet then takes half the memory,
// and the area-averaged reduction keeps every line crisp.
constexpr int kShownWidth = 180;
constexpr int kShownHeight = 252;

} // namespace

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

void RunAll(const std::vector<std::function<void()>>& jobs) {
    std::vector<std::thread> threads;
    threads.reserve(jobs.size());
    for (const auto& job : jobs) {
        threads.emplace_back(job);
    }
    for (auto& t : threads) {
        t.join();
    }
}

using Faces = std::array<std::array<art::Canvas, 13>, 4>; // [suit][rank - 2]

struct FrontsDesign {
    const char* name;
    cardart::FaceLook look;
};

const FrontsDesign kFronts[] = {
    {"cards", {cardart::SuitInks::Classic()}},
    {"cards_4color",
     {cardart::SuitInks::FourColour(), cardart::CardStyle::kStockTop, cardart::CardStyle::kStockBottom,
      cardart::CardStyle::kBorder, true}},
    {"cards_ivory",
     {cardart::SuitInks::Ivory(), art::Color::Hex(0xFCF5E3), art::Color::Hex(0xF2E6C9),
      art::Color::Hex(0xA8926C)}},
};
constexpr std::size_t kFrontsCount = std::size(kFronts);

struct BackDesign {
    const char* name;
    cardart::BackPainter::Palette (*palette)();
};

const BackDesign kBacks[] = {
    {"back", cardart::BackPainter::Blue},        {"back_red", cardart::BackPainter::Red},
    {"back_green", cardart::BackPainter::Green}, {"back_purple", cardart::BackPainter::Purple},
    {"back_black", cardart::BackPainter::Black}, {"back_teal", cardart::BackPainter::Teal}};
constexpr std::size_t kBacksCount = std::size(kBacks);

struct TableDesign {
    const char* name;
    cardart::TablePainter::Palette (*palette)(); // null: wood
    unsigned seed;
};

const TableDesign kTables[] = {{"table", cardart::TablePainter::Green, 11},
                               {"table_blue", cardart::TablePainter::Blue, 23},
                               {"table_wine", cardart::TablePainter::Wine, 37},
                               {"table_wood", nullptr, 41}};
constexpr std::size_t kTablesCount = std::size(kTables);

struct Outputs {
    std::array<Faces, kFrontsCount> faces;
    std::array<art::AtlasBuilder, kFrontsCount> cards{art::AtlasBuilder{2048, 2}, art::AtlasBuilder{2048, 2},
                                                      art::AtlasBuilder{2048, 2}};
    art::AtlasBuilder ui{1024, 2};
    art::AtlasBuilder uiOld{1024, 2}; // the Old design's interface
    std::array<art::Canvas, kBacksCount> backs;
    std::array<art::Canvas, kTablesCount> tables;
};

void WritePreviews(const Outputs& o, const std::string& dir) {
    const art::Canvas& sheet = o.cards[0].Sheet();
    // Contact sheet: every classic face at 120 px wide, the clubs and diamonds of the four-colour
    // fronts, the backs, the tables, the design previews and the interface sprites.
    constexpr int cw = 120, ch = 168, gap = 6, faceRows = 6;
    const int facesW = 13 * (cw + gap) + gap;
    const int uiW = o.ui.Sheet().Width() / 2, uiH = o.ui.Sheet().Height() / 2;
    art::Canvas contact(facesW + 6 * (ch + gap),
                        gap + faceRows * (ch + gap) + ch + gap + std::max(uiH, 200) + gap);
    contact.Clear(art::Color::Hex(0x3C4A3F));
    for (int row = 0; row < faceRows; ++row) {
        const Faces& set = o.faces[row < 4 ? 0 : 1];
        const auto suit = static_cast<std::size_t>(row < 4 ? row : row - 4);
        for (int r = 0; r < 13; ++r) {
            contact.Draw(set[suit][static_cast<std::size_t>(r)].Resized(cw, ch), gap + r * (cw + gap),
                         gap + row * (ch + gap));
        }
    }
    const int row = gap + faceRows * (ch + gap);
    int x = gap;
    for (const art::Canvas& back : o.backs) {
        contact.Draw(back.Resized(cw, ch), x, row);
        x += cw + gap;
    }
    for (const art::Canvas& table : o.tables) {
        contact.Draw(table.Resized(ch, ch), x, row);
        x += ch + gap;
    }
    for (const Faces& set : o.faces) {
        contact.Draw(cardart::PreviewPainter::Fronts(set).Resized(ch * 256 / 200, ch), x, row);
        x += ch * 256 / 200 + gap;
    }
    art::Canvas uiBack(uiW, uiH);
    uiBack.Clear(art::Color::Hex(0x56705C));
    uiBack.Draw(o.ui.Sheet().Resized(uiW, uiH), 0, 0);
    contact.Draw(uiBack, gap, row + ch + gap);
    contact.SavePng(dir + "/contact.png");

    art::Canvas big(8 * 254, 350);
    x = 0;
    for (const char* n : {"AC", "JS", "QH", "KD", "AD", "AH", "3S", "JD"}) {
        const auto r = o.cards[0].RectOf(n);
        big.Draw(sheet.Cropped(r.x, r.y, r.w, r.h), x, 0);
        x += 254;
    }
    big.SavePng(dir + "/faces_big.png");
    art::Canvas ui(o.ui.Sheet().Width(), o.ui.Sheet().Height());
    ui.Clear(art::Color::Hex(0x56705C));
    ui.Draw(o.ui.Sheet(), 0, 0);
    ui.SavePng(dir + "/ui.png");
    art::Canvas uiOld(o.uiOld.Sheet().Width(), o.uiOld.Sheet().Height());
    uiOld.Clear(art::Color::Hex(0x1D6B35));
    uiOld.Draw(o.uiOld.Sheet(), 0, 0);
    uiOld.SavePng(dir + "/ui_old.png");
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr, "usage: card_art --out DIR --fonts DIR [--preview DIR]\n");
        return 2;
    }
    art::TextSystem text;
    if (!text.Ok()) {
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(opt.out + "/Previews", made);
    std::atomic<bool> ok = true;
    auto check = [&ok](bool written) {
        if (!written) {
            ok = false;
        }
    };
    {
        cardart::FontLibrary fonts(opt.fonts);
        Outputs o;
        std::vector<std::function<void()>> jobs;
        for (std::size_t d = 0; d < kFrontsCount; ++d) {
            for (std::size_t s = 0; s < 4; ++s) {
                jobs.emplace_back([&, d, s] {
                    cardart::CardFacePainter painter(fonts, kFronts[d].look);
                    for (int rank = 2; rank <= cardart::kAce; ++rank) {
                        o.faces[d][s][static_cast<std::size_t>(rank - 2)] =
                            painter.Paint(rank, cardart::kSuits[s]);
                    }
                });
            }
        }
        for (std::size_t b = 0; b < kBacksCount; ++b) {
            jobs.emplace_back([&, b] {
                o.backs[b] = cardart::BackPainter::Paint(kBacks[b].palette());
                check(o.backs[b]
                          .Resized(kShownWidth, kShownHeight)
                          .SavePng(opt.out + "/" + kBacks[b].name + ".png"));
            });
        }
        for (std::size_t t = 0; t < kTablesCount; ++t) {
            jobs.emplace_back([&, t] {
                const TableDesign& d = kTables[t];
                o.tables[t] = d.palette ? cardart::TablePainter::Paint(d.palette(), 1024, d.seed)
                                        : cardart::TablePainter::PaintWood(1024, d.seed);
                check(o.tables[t].SavePng(opt.out + "/" + d.name + ".png"));
            });
        }
        jobs.emplace_back([&] {
            check(cardart::WheelPainter(fonts)
                      .Wheel(cardart::WheelPainter::GameLabels())
                      .SavePng(opt.out + "/wheel.png"));
        });
        // The interface sheet of each design: the same badges and icons, the design's own frames.
        auto interfaceSheet = [&](art::AtlasBuilder* sheet, cardart::UiPainter::Frames frames,
                                  const char* name) {
            jobs.emplace_back([&fonts, &opt, &check, sheet, frames, name] {
                cardart::UiPainter(fonts).AddAll(*sheet, frames);
                sheet->Add("star_on", cardart::WheelPainter::Star(true));
                sheet->Add("star_off", cardart::WheelPainter::Star(false));
                sheet->Add("wheel_pointer", cardart::WheelPainter::Pointer());
                sheet->Pack();
                const std::string base = opt.out + "/" + name;
                check(sheet->Write(base + ".png", base + ".json"));
            });
        };
        interfaceSheet(&o.ui, cardart::UiPainter::Frames::Mint, "ui");
        interfaceSheet(&o.uiOld, cardart::UiPainter::Frames::Old, "ui_old");
        RunAll(jobs);

        // Each sheet keeps suits in the order clubs, diamonds, spades, hearts and ranks 2 to ace.
        jobs.clear();
        for (std::size_t d = 0; d < kFrontsCount; ++d) {
            jobs.emplace_back([&, d] {
                for (std::size_t s = 0; s < 4; ++s) {
                    for (int rank = 2; rank <= cardart::kAce; ++rank) {
                        o.cards[d].Add(cardart::SpriteName(rank, cardart::kSuits[s]),
                                       o.faces[d][s][static_cast<std::size_t>(rank - 2)].Resized(
                                           kShownWidth, kShownHeight));
                    }
                }
                o.cards[d].Pack();
                const std::string base = opt.out + "/" + kFronts[d].name;
                check(o.cards[d].Write(base + ".png", base + ".json",
                                       {{"cardWidth", kShownWidth}, {"cardHeight", kShownHeight}}));
                check(cardart::PreviewPainter::Fronts(o.faces[d])
                          .SavePng(opt.out + "/Previews/" + kFronts[d].name + ".png"));
            });
        }
        jobs.emplace_back([&] {
            for (std::size_t b = 0; b < kBacksCount; ++b) {
                check(cardart::PreviewPainter::Back(o.backs[b])
                          .SavePng(opt.out + "/Previews/" + kBacks[b].name + ".png"));
            }
            for (std::size_t t = 0; t < kTablesCount; ++t) {
                check(cardart::PreviewPainter::Table(o.tables[t])
                          .SavePng(opt.out + "/Previews/" + kTables[t].name + ".png"));
            }
        });
        RunAll(jobs);
        check(fonts.AllOk());
        if (!opt.preview.empty()) {
            WritePreviews(o, opt.preview);
        }
    }
    return ok ? 0 : 1;
}
