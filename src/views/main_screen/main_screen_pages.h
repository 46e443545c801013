// Lets a page of the main screen bring itself to the front. It is found on a node above the page.
#pragma once

#include "helmsa/promise.h"

namespace Engine {
class Node;
}

namespace Corvantis::Tessary {

class IMainScreenPages {
public:
    /// As a tap on the page's tab would. Succeeds when the page has come to rest.
    virtual Helmsa::Promise<> ShowPage(const Engine::Node& page) = 0;
    /// Brings the lobby back if it has not had its say yet: its tutorials point at its own buttons.
    virtual Helmsa::Promise<> YieldToLobby() = 0;
    /// The bar of tabs along the foot of the screen, with the tabs that it holds.
    virtual Engine::Node& TabBar() const = 0;

protected:
    ~IMainScreenPages() = default;
};

} // namespace Corvantis::Tessary
