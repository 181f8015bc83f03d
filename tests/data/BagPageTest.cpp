// The sample's bag shows on one page everything the story lets a player carry at once, with no
// page arrows or lamps leading to a page that would always be empty.
#include "game/SampleGameTest.h"
#include "screens/Inventory.h"
#include "screens/InventoryMenu.h"
#include "screens/InventoryObject.h"

#include <iterator>
#include <set>
#include <string>

using namespace gametest;

namespace {

class BagPage : public SampleGameTest {};

// The most a player carries at once: the jetty's rope (or the fennel the well gives for it), the
// garden's two shells (or the honey they buy) and its copper wire, the sea chest's oil can (its
// code guessed before the radio, which takes the wire, gives it), the kitchen's flask, the chart
// room's torn map and lens. The ferry ticket is given to Pim before the garden, and the tea is
// brewed from the fennel, the honey and the flask's water.
TEST_F(BagPage, AHoardersThingsAllShowOnTheBagsOnePage)
{
    const char* const hoard[] = {"rope_coil", "shell", "shell", "A_Fil_cuivre_jour", "oilcan", "water", "map_piece",
                                 "lens"};
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0104.wp", {"gate_open"}));
    Inventory& bag = game.inventoryMenu().inventory();
    for (const char* thing : hoard)
        EXPECT_EQ(lua(std::string("AddToBagWithoutNotification('") + thing + "')"), "");
    ASSERT_EQ(bag.objects().size(), std::size(hoard)) << "a thing carried has no slot";
    ASSERT_TRUE(game.inventoryMenu().Open());
    advance(100);
    std::set<KaI3DObject2*> slots;
    for (InventoryObject* object : bag.objects()) {
        SCOPED_TRACE(object->name().c_str());
        EXPECT_TRUE(object->isWorldVisible()) << "shown as the bag opens";
        slots.insert(object->parent());
    }
    EXPECT_EQ(slots.size(), std::size(hoard)) << "each thing in a slot of its own";
    EXPECT_EQ(bag.gui().layout("page1"), nullptr) << "a second page";
    for (const char* control : {"previousPage", "nextPage", "diode0", "diode1"})
        EXPECT_EQ(bag.gui().layout(control), nullptr) << control << " leads to no other page";
}

} // namespace
