/*
 * Lays out a sideways-scrolling row of games under a caption and hands the view component the
 * parts it drives: the scroll area, the item container, the busy line, the arrows and a function
 * that makes one item. The layout is done once, at build time; items are made later, when the view
 * calls that function. The caption starts hidden and follows the count the view reports once items
 * are built. The fixed parts are sized through the builder, while the item function applies a
 * saved scale itself.
 */
#include "scenes/ShowcaseStripBuilder.h"

#include "engine/ContentSizeFitter.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "startup/OtherGamesLoaderView.h"

namespace hearts {

using namespace mint;
using other_games::OtherGameItemView;
using other_games::OtherGamesLoaderView;

OtherGamesLoaderView* BuildShowcaseStrip(MintUiBuilder& b, Object* area, Vec2 size, PanelTint captionColor) {
    constexpr float kCaption = 56, kItemWidth = 230, kArrow = 64;
    // The caption shows only when there are games to show.
    Object* caption = b.Top("Caption", area, 0, {size.x, kCaption});
    b.Label(caption, "More games", kSmallFont, captionColor, TextAnchor::MiddleCenter, true);
    caption->SetActive(false);
    // The caption's 56 and a gap of 6 come off the height, so an area 300 high gives a row of 238.
    const float rowHeight = size.y - kCaption - 6;
    Object* viewport = b.Top("Strip", area, kCaption + 6, {size.x - 2 * kArrow, rowHeight});
    b.Img(viewport, "", Color::Clear(), true); // takes the drags
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    Object* content = b.Node("Content", viewport);
    engine::Transform& ct = content->GetTransform();
    // Anchored to the left edge over the full height with a zero size delta, the content is as
    // high as the viewport; its width comes from the fitter below, so it grows with the row.
    ct.SetAnchors({0, 0}, {0, 1});
    ct.SetPivot({0, 0.5f});
    ct.SetSizeDelta({0, 0});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = b.U(10);
    row->childAlignment = TextAnchor::MiddleLeft;
    content->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = viewport;

    auto* view = viewport->AddComponent<OtherGamesLoaderView>();
    view->scrollRect = scroll;
    view->itemsContainer = content;
    Object* busy = b.Stretch("Loading", viewport);
    b.Label(busy, "Loading\xE2\x80\xA6", kSmallFont, kMuted);
    view->loader = busy;
    Object* left = b.At("MoreLeft", area, {0, 0}, {0, 0}, {kArrow, rowHeight});
    b.Icon(left, "arrow_left", kMuted);
    Object* right = b.At("MoreRight", area, {1, 0}, {0, 0}, {kArrow, rowHeight});
    b.Icon(right, "arrow_right", kMuted);
    view->onItemsBuilt.Add(view, [caption](std::size_t count) { caption->SetActive(count > 0); });
    view->leftIndicator = left;
    view->rightIndicator = right;

    // Items are made when the list arrives, after the scene is built: the template keeps what it needs
    // by value (the builder is gone by then).
    const float k = b.U(1.0f);
    engine::SpritePtr panelSprite = b.Sprite("panel");
    const Color ink = b.Paint(kInk);
    const engine::FontFace nameFace = b.Look().face;
    // The world is held by address, so it has to outlive every call of this function; the other
    // captures are copies.
    view->gameItemPrefab = [world = &viewport->GetWorld(), k, rowHeight, panelSprite, ink,
                            nameFace](Object& parent) {
        // Anchor and pivot are the same point, so a position is the offset from that point of the
        // parent, in design units before k is applied.
        auto sized = [&](const char* name, Object* under, Vec2 anchor, Vec2 pos, Vec2 size) {
            Object* o = world->CreateUIObject(name, under);
            engine::Transform& t = o->GetTransform();
            t.SetAnchors(anchor, anchor);
            t.SetPivot(anchor);
            t.SetSizeDelta({size.x * k, size.y * k});
            t.SetAnchoredPosition({pos.x * k, pos.y * k});
            return o;
        };
        Object* item = world->CreateUIObject("Game", &parent);
        item->GetTransform().SetSizeDelta({kItemWidth * k, rowHeight * k});
        auto* itemView = item->AddComponent<OtherGameItemView>();
        auto* face = item->AddComponent<engine::Image>();
        face->sprite = panelSprite;
        face->type = panelSprite && panelSprite->HasBorder() ? engine::Image::Type::Sliced
                                                             : engine::Image::Type::Simple;
        face->color = Color::Rgb(240, 242, 245);
        auto* button = item->AddComponent<engine::Button>();
        button->targetGraphic = face;
        item->AddComponent<ButtonSound>();
        // The 80 taken off is 14 above the picture, 2 between, 56 for the name and 8 below it. A
        // row of 238 gives a picture 158 square.
        const float picture = rowHeight - 80;
        auto* raw =
            sized("Picture", item, {0.5f, 1}, {0, -14}, {picture, picture})->AddComponent<engine::RawImage>();
        raw->raycastTarget = false;
        auto* name =
            sized("Name", item, {0.5f, 0}, {0, 8}, {kItemWidth - 16, 56})->AddComponent<engine::Text>();
        name->fontSize = (kSmallFont - 8) * k;
        name->color = ink;
        name->face = nameFace;
        name->bold = true;
        name->alignment = TextAnchor::MiddleCenter;
        itemView->name = name;
        itemView->image = raw;
        itemView->button = button;
        return itemView;
    };
    return view;
}

} // namespace hearts
