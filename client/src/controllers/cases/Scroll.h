#pragma once

#include "engine/Engine.h"

class CaseScript;

// The strip mover: moves the strip by the case controller's speed every frame
// while an opening runs. Its screen object is the strip container.
class Scroll : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool scrollgo MEMBER scrollgo)
public:
    Scroll();
    ~Scroll() override;
    static Scroll* scroll;

    void Awake() override;
    void Update() override;
    // One frame's move of the strip (the skip runs the frames of the rest of a spin at once).
    void advance(double dt);
    // Removes every slot of the strip.
    Q_INVOKABLE void Destroychild();

    CaseScript* cs = nullptr;
    bool scrollgo = false;
};
