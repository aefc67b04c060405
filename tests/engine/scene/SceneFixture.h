#pragma once

#include "support/EngineTest.h"

#include "engine/scene/Component.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh scene per test, the log kept in memory, and frames of a fixed length.
class SceneTest : public EngineTest {
protected:
    // Where Journal components write; it outlives the objects (TearDown destroys them first).
    std::vector<std::string> journal;
};

// Writes each life-cycle call, tagged with its object's name, into a shared journal.
class Journal : public engine::Component {
public:
    explicit Journal(std::vector<std::string>* out) : out_(out) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { out_->push_back(name() + ":" + what); }
    std::vector<std::string>* out_;
};
