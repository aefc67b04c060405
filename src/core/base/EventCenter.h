#pragma once

#include "core/base/EventListener.h"
#include "core/base/Singleton.h"
#include "engine/scene/Debug.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The string-keyed event hub. A listener is registered under a name with 0 to 5 argument
// types; a trigger calls the listeners of its name whose argument types are exactly its own.
// The first registration under a name fixes that name's types for the life of the process.
//
// The argument types are always written out (TriggerEvent<float, int>(...)), so that a trigger
// never matches by accident through a deduced type.
class EventCenter : public Singleton<EventCenter> {
    // Common base of the holders, so that holders of every signature share one map.
    class IEventInfo {
    public:
        virtual ~IEventInfo() = default;
    };

    // The listeners of one signature. The list is immutable: an update builds a new list and
    // installs it by compare-and-exchange, so a trigger reading a list never sees it change.
    template <class... Args>
    class EventInfo : public IEventInfo {
    public:
        using Listener = EventListener<Args...>;
        using List = std::vector<Listener>;

        explicit EventInfo(Listener first) : actions(std::make_shared<const List>(List{std::move(first)})) {}

        void AddAction(const Listener& listener) {
            std::shared_ptr<const List> current = actions.load();
            std::shared_ptr<const List> next;
            do {
                auto built = std::make_shared<List>(*current);
                built->push_back(listener);
                next = std::move(built);
            } while (!actions.compare_exchange_weak(current, next));
        }

        void RemoveAction(const Listener& listener) {
            std::shared_ptr<const List> current = actions.load();
            std::shared_ptr<const List> next;
            do {
                auto built = std::make_shared<List>(*current);
                for (auto it = built->rbegin(); it != built->rend(); ++it) {
                    if (*it == listener) {
                        built->erase(std::next(it).base());
                        break;
                    }
                }
                next = std::move(built);
            } while (!actions.compare_exchange_weak(current, next));
        }

        void Invoke(const Args&... args) const {
            std::shared_ptr<const List> list = actions.load();
            for (const Listener& l : *list) l(args...);
        }

        std::atomic<std::shared_ptr<const List>> actions;
    };

public:
    template <class... Args>
    void AddListener(const std::string& name, const EventListener<Args...>& listener) {
        static_assert(sizeof...(Args) <= 5, "events take at most five arguments");
        auto it = eventDic.find(name);
        if (it == eventDic.end()) {
            eventDic.emplace(name, std::make_unique<EventInfo<Args...>>(listener));
            return;
        }
        if (auto* info = dynamic_cast<EventInfo<Args...>*>(it->second.get())) info->AddAction(listener);
    }

    template <class... Args>
    void RemoveListener(const std::string& name, const EventListener<Args...>& listener) {
        auto it = eventDic.find(name);
        if (it == eventDic.end()) {
            engine::Debug::Log("未找到事件：" + name);
            return;
        }
        if (auto* info = dynamic_cast<EventInfo<Args...>*>(it->second.get())) info->RemoveAction(listener);
    }

    template <class... Args>
    void TriggerEvent(const std::string& name, const std::type_identity_t<Args>&... args) {
        static_assert(sizeof...(Args) <= 5, "events take at most five arguments");
        auto it = eventDic.find(name);
        if (it == eventDic.end()) {
            engine::Debug::Log("未找到事件：" + name);
            return;
        }
        // typeid of the holder is the exact signature: (float, int) and (int, float) differ.
        const IEventInfo& holder = *it->second;
        if (typeid(holder) != typeid(EventInfo<Args...>)) return;
        static_cast<EventInfo<Args...>*>(it->second.get())->Invoke(args...);
    }

private:
    std::map<std::string, std::unique_ptr<IEventInfo>> eventDic;
};
