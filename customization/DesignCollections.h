#pragma once
// The three design collections: one generic collection over each kind's item and style.

#include "customization/CardBackModificationItem.h"
#include "customization/CardFrontsModificationItem.h"
#include "customization/ModificationCollection.h"
#include "customization/TableModificationItem.h"

namespace hearts {

class TableModificationCollection : public ModificationCollection<TableModificationItem, TableStyle> {};
class CardFrontsModificationCollection
    : public ModificationCollection<CardFrontsModificationItem, FrontsStyle> {};
class CardBackModificationCollection : public ModificationCollection<CardBackModificationItem, BackStyle> {};

} // namespace hearts
