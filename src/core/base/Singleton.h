#pragma once

#include <mutex>

// Base of the plain managers: one instance per process, made on first use.
//
//   class TableManager : public Singleton<TableManager> { ... };
//   TableManager::Instance()->LoadAllTables();
template <class T>
class Singleton {
public:
    // The one instance, created on the first call. A constructor that throws leaves no
    // instance behind, so the next call tries again.
    static T* Instance() {
        if (instance) return instance;
        std::lock_guard<std::mutex> lock(syncRoot);
        if (!instance) instance = new T();
        return instance;
    }

    // Tests only: forgets the instance so that the next Instance() makes a fresh one.
    static void ResetInstanceForTests() {
        std::lock_guard<std::mutex> lock(syncRoot);
        delete instance;
        instance = nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* instance = nullptr;
    static inline std::mutex syncRoot;
};
