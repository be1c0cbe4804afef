#pragma once
// Builds the toast layer and its component (jToast) with the template each message strip is made from.
class GameObject;

class ToastLayerBuilder {
public:
    // The layer has no buttons, so nothing to wire.
    static void build(GameObject* canvas);
};
