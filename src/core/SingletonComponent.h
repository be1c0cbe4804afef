#pragma once
// Base of the components the game has exactly one of, reached by type through `instance()`.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TypeName.h"

template <class T>
class SingletonComponent : public Component {
public:
    // The shared instance: registered, found in the scene, or created on demand.
    static T* instance()
    {
        if (!m_Instance)
            m_Instance = findOrCreate();
        if (m_Instance && !_isInitialized) {
            _isInitialized = true;
            m_Instance->init();
        }
        return m_Instance;
    }
    static bool isTemporaryInstance() { return _isTemporaryInstance; }

    // Runs once per type on the shared instance.
    virtual void init() {}

    ~SingletonComponent() override
    {
        // A destroyed instance must not be handed out again.
        if (m_Instance == static_cast<Component*>(this))
            m_Instance = nullptr;
    }

protected:
    void onCreated() override
    {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
        } else if (m_Instance != self) {
            Log::error("Another instance of " + typeName<T>() + " is already exist! Destroying self...");
            destroyImmediately();
            return;
        }
        if (_isInitialized)
            return;
        gameObject().setSurvivesSceneLoad();
        _isInitialized = true;
        m_Instance->init();
    }

    void onApplicationQuit() override { m_Instance = nullptr; }

private:
    static T* findOrCreate()
    {
        Scene* scene = Scene::current();
        if (scene) {
            if (T* found = scene->findComponent<T>())
                return found;
        }
        Log::warning("No instance of " + typeName<T>() + ", a temporary one is created.");
        _isTemporaryInstance = true;
        T* created = nullptr;
        if (scene) {
            GameObject* holder = scene->createRoot("Temp Instance of " + typeName<T>());
            created = holder->addComponent<T>();
        }
        if (!created)
            Log::error("Problem during the creation of " + typeName<T>());
        return created;
    }

    static inline T* m_Instance = nullptr;
    static inline bool _isInitialized = false;
    static inline bool _isTemporaryInstance = false;
};
