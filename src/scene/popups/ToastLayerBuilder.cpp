/*
 * Builds the layer for toast messages and gives its jToast a parent for the strips and a factory
 * that makes them. The tutorial must exist beforehand, since its text box is looked up here once.
 */
#include "scene/popups/ToastLayerBuilder.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"

#include <memory>

namespace {
using W = WidgetFactory;
}

void ToastLayerBuilder::build(GameObject* canvas)
{
    GameObject* layer =
        W::object(canvas, "ToastLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* toast = layer->addComponent<jToast>();
    GameObject* parent = W::object(layer, "transform_Parent_Toast", {0, -300}, {SceneBuilder::LAYOUT_WIDTH, 120});
    toast->transform_Parent_Toast = parent;
    // Built after the tutorial's overlay: a toast never hides a lesson's text or its next button.
    if (const jTutorial* tutorial = jTutorial::instance())
        toast->keepClearOf = tutorial->object_Ment;
    // Captures nothing, so it stays valid after build returns. A call makes a new, unattached
    // strip that the caller owns; the strip ignores taps, so controls beneath stay usable.
    toast->toastTemplate = [] {
        auto strip = std::make_unique<GameObject>("Toast");
        strip->setSize({620, 110});
        strip->addComponent<Image>(W::roundedPanel(30), Color{60, 38, 24, 230})->setRaycastTarget(false);
        TextStyle style;
        style.fontSize = 28;
        style.color = W::WHITE;
        GameObject* label = strip->createChild("text_Toast");
        label->setSize({580, 100});
        label->addComponent<Text>(style);
        return strip;
    };
}
