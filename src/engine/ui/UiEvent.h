#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners of one widget event (a button's click, a toggle's change). AddListener
// gives an id by which that listener is removed again; Invoke calls the listeners in the
// order they were added, on a copy of the list, so a listener may add or remove listeners
// (its own included) without disturbing the call in progress.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener listener) {
        ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    // False when no listener has that id (already removed, or never added).
    bool RemoveListener(ListenerId id) {
        return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) != 0;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> copy = listeners_;
        for (const Entry& e : copy) {
            if (e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

} // namespace engine
