/*
 * Builds the standings with one row per contestant and keeps a pinned copy of the player's row at
 * the foot while the real one lies below it. Init adds the rows and then listens to scrolling.
 * Chest presses and scrolling raise Disturbed, which lets the owner put away whatever it shows
 * over the list. MakeRoomForClaim removes the pinned copy and keeps later scrolling from bringing
 * it back.
 */
#include "views/plane_rush/plane_list.h"

#include "core/ui/event_chest_id_by_place.h"
#include "helmsa/enum_names.h"
#include "models/plane_rush/plane_rush_service.h"

namespace Corvantis::Tessary {
namespace {

/// Until the list has been laid out, these are taken to be in sight.
constexpr int PlacesOnTheFirstPage = 6;
constexpr float FinishedBottomPadding = 270;

} // namespace

void PlaneView::Init(const Contestant& plane) {
    _card->Init(plane);
    _place->SetPlace(plane.Place());
    _tickets->SetText(std::to_string(plane.Score()));
    _prize->SetStyle(Helmsa::NameOf(EventChestIdByPlace::GetChestType(plane.Place())));
    // Places after the last one with fixed rewards show no chest, so there is nothing to tap.
    _chest->SetActive(plane.Place() <= LastPlaceWithFixedRewards);
}

void PlaneList::Init(const std::vector<ContestantPtr>& planes) {
    for (const ContestantPtr& plane : planes)
        AddRow(*plane);
    _scroll->Scrolled.Add(this, [this](float) { OnScrolled(); });
}

void PlaneList::MakeRoomForClaim() {
    // Call this after Init: AddRow can show the pinned bank without looking at this flag.
    _isPinBlocked = true;
    _pinnedBank->SetActive(false);
    Engine::Insets padding = _rows->Padding();
    padding.Bottom = FinishedBottomPadding;
    _rows->SetPadding(padding);
}

void PlaneList::AddRow(const Contestant& plane) {
    auto& row = _row.Instantiate<PlaneView>(_rows->GetNode());
    row.Init(plane);
    // A press comes before its click, so a preview is hidden first and then opened at the new
    // chest.
    row.Chest().PressedChanged.Add(this, [this](bool isPressed) {
        if (isPressed)
            Disturbed();
    });
    // The place is copied because the handler outlives the reference to the contestant.
    row.Chest().Clicked.Add(this, [this, &row, place = plane.Place()] { ChestClicked(place, row.Chest().GetNode()); });

    if (plane.IsPlayer()) {
        _playerRow = &row.GetNode();
        _pinned->Init(plane);
        // Place 6 starts without the copy and place 7 with it. The first scroll replaces this
        // estimate with real positions.
        _pinnedBank->SetActive(plane.Place() > PlacesOnTheFirstPage);
    }
}

void PlaneList::OnScrolled() {
    Disturbed();
    // Compares heights, where a smaller y is lower on the screen. The list must contain the
    // player, since _playerRow is used unchecked.
    _pinnedBank->SetActive(!_isPinBlocked && _playerRow->WorldPosition().y < _pinned->GetNode().WorldPosition().y);
}

} // namespace Corvantis::Tessary
