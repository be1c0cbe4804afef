#pragma once
// Base of the three kinds of table staff: the staff's number on its table and the table it works for.
#include "engine/Animator.h"
#include "engine/Component.h"

#include <cstdint>
#include <initializer_list>

class jProductTable;

class jStaff : public Component {
public:
    // 1-based number of the staff on its table.
    int32_t staffIndex = 0;
    // Null until the table becomes active and starts its staff.
    jProductTable* parentTable = nullptr;

protected:
    // Back from secondment: idle, unless a clip whose end event hands over what the staff carries still
    // plays. Cutting that clip would lose its hand-over; it queues the idle itself when it ends.
    static void playIdleUnlessHandingOver(Animator* animator, const char* idleClip,
                                          std::initializer_list<const char*> handOverClips)
    {
        if (!animator)
            return;
        for (const char* clip : handOverClips)
            if (animator->isPlaying(clip))
                return;
        animator->play(idleClip);
    }
};
