#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <utility>

// A listener of the event hub: a receiver's method, called with the event's arguments. Two
// listeners are the same listener when receiver and method are the same; removal goes by that.
//
//   EventCenter::Instance()->AddListener<float, int>(EventName::UpdatalandTax,
//       EventListener<float, int>::Of(this, &GamePanel::UpdataLandTax));
template <class... Args>
class EventListener {
public:
    template <class R>
    static EventListener Of(R* receiver, void (R::*method)(Args...)) {
        EventListener l;
        l.receiver_ = receiver;
        l.type_ = std::type_index(typeid(R));
        static_assert(sizeof(method) <= sizeof(l.method_));
        std::memcpy(l.method_.data(), &method, sizeof(method));
        l.call_ = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
        return l;
    }
    // A free function or lambda; `key` stands for the method in the identity test.
    static EventListener Of(const void* receiver, int key, std::function<void(Args...)> fn) {
        EventListener l;
        l.receiver_ = receiver;
        std::memcpy(l.method_.data(), &key, sizeof(key));
        l.call_ = std::move(fn);
        return l;
    }

    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
    bool operator==(const EventListener& o) const {
        return receiver_ == o.receiver_ && type_ == o.type_ && method_ == o.method_;
    }

private:
    EventListener() = default;
    const void* receiver_ = nullptr;
    std::type_index type_ = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::function<void(Args...)> call_;
};
