// Lets a page of the main screen bring itself to the front. It is found on a node above the page.
#pragma once

#include "helmsa/promise.h"

namespace Engine {
class Node;
}

namespace Corvantis::Tessary {

class IMainScreenPages {
public:
    /// As a tap on the page's tab would. Succeeds when the page has come to rest. From then until `lesson` ends it
    /// takes taps, even if the lobby has not had its say, so that a tutorial can let one through.
    virtual Helmsa::Promise<> ShowPage(Helmsa::Scope lesson, const Engine::Node& page) = 0;

protected:
    ~IMainScreenPages() = default;
};

} // namespace Corvantis::Tessary
