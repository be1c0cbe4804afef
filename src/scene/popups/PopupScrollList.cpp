/*
 * Sets up a scroll view whose content is a vertical layout, and returns both so that the caller
 * can add rows to the list.
 */
#include "scene/popups/PopupScrollList.h"

#include "engine/GameObject.h"
#include "engine/ScrollView.h"
#include "engine/VerticalLayout.h"
#include "scene/WidgetFactory.h"

PopupScrollList PopupScrollList::build(GameObject* parent, const std::string& name, Vec2 position, Vec2 viewSize,
                                       float listWidth, float spacing, Padding padding)
{
    GameObject* view = WidgetFactory::object(parent, name, position, viewSize);
    PopupScrollList built;
    built.scroll = view->addComponent<ScrollView>();
    // The height starts at 0 because setFitContent lets the layout set it from the rows; only the
    // width is fixed here.
    built.list = WidgetFactory::object(view, "Content", {0, 0}, {listWidth, 0});
    auto* layout = built.list->addComponent<VerticalLayout>();
    layout->setSpacing(spacing);
    layout->setFitContent(true);
    layout->setChildAlignment(ChildAlignment::UpperCenter);
    layout->setPadding(padding);
    built.scroll->setContent(built.list);
    return built;
}
