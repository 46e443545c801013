// The parts that the screens of the boat race and the plane rush are both made of.
#pragma once

#include "core/time/date_time.h"
#include "core/ui/styles/style_setter.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "kestrow/timer_labels.h"
#include "models/contests/contestant.h"

namespace Corvantis::Tessary {

class Portraits;

/// A place on a disc: gold, silver, bronze, or plain.
class PlaceMedal final : public Engine::Component {
public:
    void SetPlace(int place);

private:
    Engine::Ref<BaseStyle> _disc{this, "disc"};
    Engine::Ref<Engine::Label> _number{this, "number"};
};

/// Who someone is. Its `look` gets the style "Player" or "Enemy".
class ContestantCard final : public Engine::Component {
public:
    explicit ContestantCard(Portraits& portraits) : _portraits(portraits) {}

    void Init(const Contestant& contestant);

private:
    Portraits& _portraits;
    Engine::Ref<Engine::Label> _name{this, "nickname"};
    Engine::Ref<Engine::Image> _portrait{this, "portrait"};
    Engine::Ref<BaseStyle> _look{this, "look"};
};

/// The time left, and "finished" once there is none.
class ContestTimer final : public Engine::Component {
public:
    void Init(const Helmsa::IBindable<std::optional<Ticks>>& timeLeft);

private:
    Engine::Ref<Engine::Node> _running{this, "running"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _time{this, "time"};
    Engine::Ref<Engine::Node> _finished{this, "finished"};
};

/// A contest's button on the main screen. The name of the state decides which of the other things shows.
class ContestIndicator final : public Engine::Component {
public:
    Helmsa::Event<>& Clicked() { return _button->Clicked; }

    void SetState(std::string_view stateName) {
        _parts->SetStyle(stateName);
        _ring->SetStyle(stateName);
    }
    void SetCaption(const char* key, std::vector<std::string> arguments = {}) {
        _caption->SetKey(key, std::move(arguments));
    }
    void SetPlace(int place) { _place->SetPlace(place); }
    void SetTimer(const Helmsa::IBindable<std::optional<Ticks>>& timeLeft) { _timer->Init(timeLeft); }

private:
    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<BaseStyle> _parts{this, "parts"};
    Engine::Ref<BaseStyle> _ring{this, "ring"};
    Engine::Ref<Engine::Label> _caption{this, "captionLabel"};
    Engine::Ref<PlaceMedal> _place{this, "place"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _timer{this, "timer"};
};

} // namespace Corvantis::Tessary
