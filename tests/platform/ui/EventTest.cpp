/*
 * Drives pointer presses, moves and releases through an EventSystem and checks what UI controls
 * and handlers receive. One test goes in through InputSystem in window coordinates; the others
 * call the EventSystem directly in screen coordinates. Boxes are placed by their bottom-left
 * corner, so a test point can be matched to a box by plain addition. Probes attached to different
 * objects write to one shared log, which makes the order between objects testable as well as the
 * order within one.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Engine::Ui {
namespace {

// Writes the events it gets as "<name>.<Event>".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    // The log is held by reference, so it must outlive every call made to the probe.
    Probe(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    // The x delta is cut to a whole number and becomes part of the entry, so a move of 25 reads
    // "Drag25".
    void OnDrag(PointerEventData& d) override { Note("Drag" + std::to_string(int(d.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

private:
    void Note(const std::string& what) { log_.push_back(name_ + "." + what); }
    std::vector<std::string>& log_;
    std::string name_;
};

class PointerEvents : public UiTest::UiFixture {
protected:
    // With anchors and pivot all at the parent's bottom-left corner, r is simply the box's rect
    // measured from there. The Image gives the pointer something to hit.
    RectTransform& Box(const char* name, Transform* parent, Rect r) {
        RectTransform& rt = MakeRect(name, parent);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
        rt.gameObject().AddComponent<Image>();
        return rt;
    }
    EventSystem& events = CreateObject("EventSystem").AddComponent<EventSystem>();
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PointerEvents, ButtonClicksThroughAScriptedPressAndRelease) {
    RectTransform& rt = Box("Play", nullptr, {100, 100, 300, 120});
    // In screen terms it covers 110 to 160 on both axes, so the presses at (130, 130) and (150,
    // 150) land on the icon, which has no handler of its own.
    Box("Icon", &rt, {10, 10, 50, 50});  // a child graphic: the press goes up to the button
    auto& button = rt.gameObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    Graphic& graphic = *rt.gameObject().GetComponent<Graphic>();

    InputSystem input;
    input.gameplay().Enable();
    events.Bind(input);
    // Window coordinates have a top-left origin; the screen is 2688 high.
    input.PushPointerDown({130, 2688 - 130});
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(graphic.tint(), button.pressedColor);
    EXPECT_NEAR(rt.localScale().x, button.pressedScale, 1e-6f);
    EXPECT_EQ(clicks, 0);
    // Two pixels right and one up from the press: still over the button, and too small a move to
    // turn the press into a drag.
    input.PushPointerUp({132, 2688 - 131});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(graphic.tint(), button.normalColor);
    EXPECT_FLOAT_EQ(rt.localScale().x, 1);

    // Released elsewhere: no click. Not interactable (through a group): nothing at all.
    events.PointerDown({150, 150});
    events.PointerUp({900, 900});
    EXPECT_EQ(clicks, 1);
    // The group sits on the button's own object, and the button shows its disabled colour although
    // its own settings were not touched.
    rt.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    events.PointerDown({150, 150});
    EXPECT_FALSE(button.isPressed());
    events.PointerUp({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(graphic.tint(), button.disabledColor);
}

TEST_F(PointerEvents, EventsGoToTheTopmostHandlerAndDragsCancelClicks) {
    RectTransform& list = Box("List", nullptr, {0, 0, 500, 500});
    RectTransform& item = Box("Item", &list, {0, 0, 200, 100});
    list.gameObject().AddComponent<Probe>(log, "List");
    item.gameObject().AddComponent<Probe>(log, "Item");

    // Entering goes from the outer object to the inner one, and both get it. The press, release
    // and click go to the item alone, since it is the nearest handler under the pointer.
    events.PointerDown({50, 50});
    events.PointerUp({50, 50});
    EXPECT_EQ(log, (Log{"List.Enter", "Item.Enter", "Item.Down", "Item.Up", "Item.Click"}));

    log.clear();
    events.PointerMove({300, 300});  // off the item, still over the list
    EXPECT_EQ(log, (Log{"Item.Exit"}));

    log.clear();
    // The list was never left, so only the item is entered again.
    events.PointerDown({60, 50});
    events.PointerMove({65, 50});  // within the threshold
    // The drag begins here, 30 from the press, but the first delta is 25 because it counts from
    // the previous move at 65. The next one is 100 - 90 = 10.
    events.PointerMove({90, 50});
    events.PointerMove({100, 50});
    events.PointerUp({100, 50});
    EXPECT_EQ(log, (Log{"Item.Enter", "Item.Down", "Item.BeginDrag", "Item.Drag25", "Item.Drag10", "Item.Up",
                        "Item.EndDrag"}));
}

TEST_F(PointerEvents, ToggleFlipsOnClickAndShowsItsCheckmark) {
    RectTransform& rt = Box("Sound", nullptr, {0, 0, 100, 100});
    RectTransform& check = Box("Check", &rt, {20, 20, 60, 60});
    // The checkmark covers 20 to 80, so it lies over the point pressed below; as no raycast target
    // it lets the press reach the toggle's own image.
    check.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    auto& toggle = rt.gameObject().AddComponent<Toggle>();
    Graphic* mark = check.gameObject().GetComponent<Graphic>();
    toggle.SetGraphic(mark);
    EXPECT_FALSE(mark->enabled());
    std::vector<bool> changes;
    auto sub = toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    events.PointerDown({50, 50});
    events.PointerUp({50, 50});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark->enabled());
    // Switches back to off silently, so that SetIsOn(true) is a real change. Had this call
    // notified, the list would read true, false, true.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace Engine::Ui
