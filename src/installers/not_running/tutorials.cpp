// No tutorial is ever due.
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Passed tutorials are not recorded, since `IsCanStartTutorial` refuses every one anyway.
class NoTutorials final : public ITutorialsService, public ITutorialFactory {
public:
    bool IsTutorialInProgress() const override { return false; }
    bool IsCanStartTutorial(const std::string&) override { return false; }
    void SetTutorialPassed(const std::string&) override {}
    Helmsa::Promise<> BeginTutorial(std::shared_ptr<Tutorial>) override { co_return; }
    // Callers must expect null. `BeginTutorial` never looks at its argument, so passing this null
    // on to it has no effect.
    std::shared_ptr<Tutorial> CreateTutorial(TutorialData) override { return nullptr; }
};

} // namespace

void InstallTutorials(Plinthos::Installer& installer) {
    installer.FastBind<NoTutorials, ITutorialsService, ITutorialFactory>();
}

} // namespace Corvantis::Tessary
