/*
 * Opens, closes and pools small views in a real engine world and checks what the view manager
 * reports about them. The fixture builds two layers, installs tiny view classes under names, and
 * gives each name an XML template to be built from. Models receive one shared stage by injection:
 * they write their notes to it, and a test changes its score or settles its animation promise to
 * drive the views. Outcomes are read from those notes, the captured log, the manager's events and
 * the number of nodes left on a layer.
 */
#include "engine/scene/templates.h"
#include "engine/ui/controls/button.h"
#include "helmsa/runtime.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "plinthos/view_pool.h"
#include "plinthos/views_prefabs_provider.h"

#include <gmock/gmock.h>

namespace Plinthos {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One instance is bound in the installer, so models of separate views write to the same notes.
// Animation stays pending until a test settles it, which lets the test decide how long a slow view
// takes to close.
struct Stage {
    Helmsa::Mutable<int> Score;
    Helmsa::ControllablePromise<> Animation;
    std::vector<std::string> Notes;
};

struct Prefabs final : IViewsPrefabsProvider {
    explicit Prefabs(Engine::Templates& templates) : Templates(templates) {}
    const Engine::Blueprint& GetViewPrefab(std::string_view name) override { return Templates.Get(name); }
    Engine::Templates& Templates;
};

// The using declarations make CreateSubView and Delay callable from the tests, which hold the
// model from outside.
struct PanelModel : ViewModel {
    explicit PanelModel(Stage& stage) : Shared(stage) {}
    void OnOpenedInternal() override { Shared.Notes.push_back("opened"); }
    void OnDestroyInternal() override { Shared.Notes.push_back("destroyed"); }
    using ViewModel::CreateSubView;
    using ViewModel::Delay;
    Stage& Shared;
};

struct Panel : ViewBehaviour<PanelModel> {
    void OnViewModelSet() override {
        // The final false leaves out a first call with the current score. With two panels open,
        // one SetValue therefore adds exactly two "score" notes and opening adds none.
        SmartBind(Model().Shared.Score, [this](int) { Model().Shared.Notes.push_back("score"); }, false);
    }
};

struct SlowPanel : ViewBehaviour<PanelModel> {
    // Returns the stage's promise, so whoever closes this view has to wait until the test settles
    // it.
    Helmsa::Promise<> Close() override { return Model().Shared.Animation; }
};

// Going back to the pool merely switches the node off. It remains a child of its layer, so node
// counts still include it after closing.
struct Reused : Panel, IPoolableView {
    void OnTakenFromPool() override { SetActive(true); }
    void OnReturnToPool() override { SetActive(false); }
};
// Has the pool hooks of its base but is installed as an ordinary view, so there is no pool for it
// to return to.
struct Stray : Reused {};

// Fills its own layer while it is being built, so that the layer is busy when it comes to take it.
struct PushyModel : ViewModel {
    explicit PushyModel(IViewManager& views) : Views(views) {}
    void Initialize() override { Views.OpenExact("Popup", "Plain"); }
    IViewManager& Views;
};
struct Pushy : ViewBehaviour<PushyModel> {};

struct Ticket : IPayload {};
struct GateModel : ViewModel {
    // The unnamed parameter makes a Ticket payload a condition of building the model; opening
    // without one fails with a message that mentions the type.
    explicit GateModel(std::shared_ptr<Ticket>) {}
};
struct Gate : ViewBehaviour<GateModel> {};

class ViewFramework : public testing::Test {
protected:
    ViewFramework() {
        runtime.Logged().Add({}, [this](Helmsa::LogLevel, const std::string& text) { logged.push_back(text); });
        // Layers are added from the bottom up: opening on "Screen" closes what "Popup" shows.
        for (const char* layer : {"Screen", "Popup"})
            installer.AddLayer(world.Root().AddChild(layer));
        installer.BindInstance(stage);
        installer.FastBind<Prefabs, IViewsPrefabsProvider>();
        Install<Panel>("Plain", "<Panel/>");
        Install<Panel>("Nested", "<Panel><Node><Panel/></Node></Panel>");
        Install<SlowPanel>("Slow", "<SlowPanel/>");
        Install<Panel>("Gated", "<Panel><Gate/></Panel>");
        Install<Pushy>("Pushy", "<Pushy/>");
        Install<Stray>("Stray", "<Stray/>");
        // Gate needs no name or template of its own, since it appears just as an element inside
        // "Gated".
        installer.InstallView<Gate>();
        installer.InstallPoolableView<Reused>("Pooled");
        world.Get<Engine::Templates>().AddText("Pooled", "<Reused><Panel/></Reused>");
    }
    // Clearing the world in the destructor's body ends the remaining views while the installer,
    // the stage and the log still exist; members are destroyed after it.
    ~ViewFramework() override { world.Clear(); }

    template <class View>
    void Install(const std::string& name, const std::string& xml) {
        installer.InstallView<View>(name);
        world.Get<Engine::Templates>().AddText(name, xml);
    }

    IViewManager& Views() { return installer.Services().Resolve<IViewManager>(); }
    std::shared_ptr<ViewModel> Open(const std::string& layer, const std::string& name, Payload payload = nullptr) {
        // Dereferences the result at once, so it suits openings that finish immediately. Tests
        // that expect a pending or failed opening call the manager directly. A null model is a
        // possible result, as when another opening is under way.
        return *Views().Open(layer, name, std::move(payload)).TryGetResult();
    }
    Engine::Button& ButtonOn(const std::string& layer, int index = 0) {
        // Adds a button to the view's own node if it has none, so a template need not contain one.
        return Views().GetLayer(layer).Container().Child(index).GetOrAdd<Engine::Button>();
    }
    int NodesOn(const std::string& layer) {
        world.Step();
        return Views().GetLayer(layer).Container().ChildCount();
    }

    // Declared first and so destroyed last, which keeps the listener's target alive while the
    // members below are torn down.
    std::vector<std::string> logged;
    Helmsa::Runtime runtime;
    Stage stage;
    Engine::VirtualClock clock{{}};
    Engine::Random random{1};
    Engine::World world{clock, random};
    Installer installer{world};
};

TEST_F(ViewFramework, OpenClosesTheLayersAboveTopFirstAndOpenExactDoesNot) {
    Open("Popup", "Nested");
    Views().OpenExact("Screen", "Plain");
    EXPECT_EQ(Views().HighestBusyLayer().Value(), "Popup");

    std::vector<std::string> closed;
    std::vector<std::optional<std::string>> highest;
    // The fixture closes the views after this body has ended.
    Helmsa::Lifetime watching;
    Views().ViewClosedImplicitly.Add(watching,
                                     [&](const std::string&, const std::string& name) { closed.push_back(name); });
    // Binding reports the present value first, "Popup". Closing Nested leaves "Screen", closing
    // Plain leaves no busy layer, and opening Slow makes it "Screen" again, hence four entries.
    Views().HighestBusyLayer().Bind(watching,
                                    [&](const std::optional<std::string>& layer) { highest.push_back(layer); });
    Open("Screen", "Slow");
    EXPECT_THAT(closed, ElementsAre("Nested", "Plain"));
    EXPECT_THAT(highest, ElementsAre("Popup", "Screen", std::nullopt, "Screen"));
    EXPECT_EQ(Views().HighestBusyLayer().Value(), "Screen");
    EXPECT_EQ(Views().GetViewName("Popup"), std::nullopt);
}

TEST_F(ViewFramework, ASubviewIsReportedAsBuiltAndAViewInATemplateIsNot) {
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, Payload>> built;
    Views().ViewOpened.Add(
        {}, [&](const std::string&, const std::string& name, const Payload&) { opened.push_back(name); });
    Views().SubviewBuilt.Add(
        {}, [&](const std::string& name, const Payload& payload) { built.emplace_back(name, payload); });
    const auto root = ViewModel::Cast<PanelModel>(Open("Popup", "Nested"));
    const auto ticket = std::make_shared<Ticket>();
    // The ticket travels through Gated's panel to the Gate in its template. Still, a single build
    // is reported, for the name that was asked for.
    root->CreateSubView("Gated", ticket);
    EXPECT_THAT(opened, ElementsAre("Nested"));
    EXPECT_THAT(built, ElementsAre(std::pair<std::string, Payload>("Gated", ticket)));
}

TEST_F(ViewFramework, ClosingEndsTheSubtreeItsBindingsAndItsDelays) {
    const auto root = ViewModel::Cast<PanelModel>(Open("Popup", "Nested"));
    const auto delay = root->GetSubview<PanelModel>()->Delay(10);
    stage.Score.SetValue(1);
    EXPECT_TRUE(root->Close().IsSucceeded());
    stage.Score.SetValue(2);
    // Two panels note the first score; the second score comes after the closing and is noted by
    // neither. "opened" stands once because the nested panel is not opened by itself, while both
    // panels are destroyed.
    EXPECT_THAT(stage.Notes, ElementsAre("opened", "score", "score", "destroyed", "destroyed"));
    EXPECT_EQ(NodesOn("Popup"), 0);
    EXPECT_TRUE(delay.IsCancelled());
}

TEST_F(ViewFramework, DestroyingTheNodeEndsTheViewModelOnce) {
    const auto root = Open("Popup", "Plain");
    // Calls Destroy from within the destruction itself. That call and the later explicit one
    // account for the two messages; closing the dead model succeeds without adding another.
    root->Destroyed.Add({}, [](ViewModel& gone) { gone.Destroy(); });
    Views().GetLayer("Popup").Container().Child(0).DestroyNow();
    EXPECT_TRUE(root->Close().IsSucceeded());
    root->Destroy();
    EXPECT_THAT(stage.Notes, ElementsAre("opened", "destroyed"));
    EXPECT_THAT(logged, ElementsAre("Trying destroy already destroyed view model.",
                                    "Trying destroy already destroyed view model."));
    EXPECT_EQ(Views().HighestBusyLayer().Value(), std::nullopt);
}

TEST_F(ViewFramework, OpenWaitsForAClosingAnimationEvenOneThatFails) {
    Open("Popup", "Slow");
    const auto first = Views().Open("Popup", "Plain");
    // Opens the next view from the success handler, when the manager must already accept a new
    // request. The unrelated request below comes too early and gets null.
    first.OnSuccess([&] { Open("Popup", "Nested"); });
    EXPECT_EQ(Open("Popup", "Plain"), nullptr);
    // Failing the promise runs the whole chain within this line: Slow goes, Plain opens, its
    // handler replaces it with Nested. The failure is logged but does not hold up the opening.
    std::exchange(stage.Animation, {}).Fail("torn");
    EXPECT_EQ(Views().GetViewName("Popup"), "Nested");
    EXPECT_THAT(logged, ElementsAre("Attempt to open view while other one is being opened.", "torn"));
}

TEST_F(ViewFramework, AFailedOpeningNamesItsCauseAndLeavesNothing) {
    // Three causes in turn: a missing payload, an unknown template and an unknown layer. The
    // successful opening further down shows that none of them left the layer blocked.
    Views().Open("Popup", "Gated");
    Views().Open("Popup", "Nowhere");
    Views().Open("Attic", "Plain");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("Ticket"), HasSubstr("\"Nowhere\""), HasSubstr("id = Attic")));
    EXPECT_EQ(NodesOn("Popup"), 0);
    EXPECT_NE(Open("Popup", "Gated", std::make_shared<Ticket>())->GetSubview<GateModel>(), nullptr);

    logged.clear();
    Views().CloseExact("Popup");
    // The layer is free when Pushy starts, but its model puts Plain there during building. Plain
    // keeps the place, and the single remaining node shows that Pushy's own was removed.
    EXPECT_TRUE(Views().OpenExact("Popup", "Pushy").IsFailed());
    EXPECT_THAT(logged, ElementsAre(HasSubstr("already has view")));
    EXPECT_EQ(Views().GetViewName("Popup"), "Plain");
    EXPECT_EQ(NodesOn("Popup"), 1);
}

TEST_F(ViewFramework, APooledViewIsBoundAgainInPlace) {
    Open("Popup", "Pooled")->Close();
    EXPECT_EQ(NodesOn("Popup"), 1);
    // The same node serves again, so the count stays at one, yet the nested panel has a model once
    // more.
    EXPECT_NE(Open("Popup", "Pooled")->GetSubview<PanelModel>(), nullptr);
    EXPECT_EQ(NodesOn("Popup"), 1);
}

// Left detached, it would stay on its layer for good.
TEST_F(ViewFramework, APoolableViewWithoutAPoolSaysSoAndIsDestroyed) {
    Open("Popup", "Stray")->Close();
    EXPECT_THAT(logged, ElementsAre("The view pool for poolable view Stray is not set."));
    EXPECT_EQ(NodesOn("Popup"), 0);
}

// A second tap on the button that asked for the next view must not ask for it again while the layer is still busy.
TEST_F(ViewFramework, AClosingViewAndItsSubviewsStopAnsweringTapsUntilBoundAgain) {
    const auto slow = ViewModel::Cast<PanelModel>(Open("Popup", "Slow"));
    slow->CreateSubView("Plain"); // beside it on the layer, as a popup that leads on to another does
    // Both buttons are fetched before the closing starts, because their nodes go as soon as the
    // animation succeeds.
    Engine::Button& own = ButtonOn("Popup");
    Engine::Button& beside = ButtonOn("Popup", 1);
    EXPECT_TRUE(own.AnswersInput() && beside.AnswersInput());
    slow->Close();
    EXPECT_FALSE(own.AnswersInput());
    EXPECT_FALSE(beside.AnswersInput());
    stage.Animation.Success();
    EXPECT_EQ(NodesOn("Popup"), 0);

    Open("Popup", "Pooled")->Close();
    // The button is added here, after the view has closed, and still does not answer until the
    // pooled view is opened again.
    EXPECT_FALSE(ButtonOn("Popup").AnswersInput());
    Open("Popup", "Pooled");
    EXPECT_TRUE(ButtonOn("Popup").AnswersInput());
}

} // namespace
} // namespace Plinthos
