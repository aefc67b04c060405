/*
 * Records which pointer calls reach which object, and in what order. Recorders on several objects
 * can share one PointerLog, so a test compares a single list that shows the order across objects
 * as well as within one. Presses and drags are split into two components, so an object can take
 * one kind and leave the other to a parent.
 */
#pragma once

// A component that writes every pointer call it receives to a shared log as "Name:event".

#include "engine/scene/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <string>
#include <vector>

struct PointerLog {
    std::vector<std::string> events;
    // One entry for each ":drag" event, in the same order.
    std::vector<engine::Vector2> dragDeltas;
};

// Click, down and up.
class PressRecorder : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    explicit PressRecorder(PointerLog* log) : log_(log) {}
    void OnPointerClick(engine::PointerEventData&) override { log_->events.push_back(name() + ":click"); }
    void OnPointerDown(engine::PointerEventData&) override { log_->events.push_back(name() + ":down"); }
    void OnPointerUp(engine::PointerEventData&) override { log_->events.push_back(name() + ":up"); }

private:
    // Not owned: the log must outlive the component.
    PointerLog* log_;
};

// The three drag calls.
class DragRecorder : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    explicit DragRecorder(PointerLog* log) : log_(log) {}
    void OnBeginDrag(engine::PointerEventData&) override { log_->events.push_back(name() + ":begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        log_->events.push_back(name() + ":drag");
        // Only drags store their delta; begin and end leave the list alone.
        log_->dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(engine::PointerEventData&) override { log_->events.push_back(name() + ":end"); }

private:
    PointerLog* log_;
};
