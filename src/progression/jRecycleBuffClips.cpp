/*
 * Looks at the clip each work and sale staff member is playing and, if its twin list holds it,
 * plays the other one of the pair. The production flag decides for product staff and the sale flag
 * for sale staff, so both must be set before refresh() runs.
 */
#include "progression/jRecycleBuffClips.h"

#include "core/jUserDefine.h"
#include "engine/Animator.h"
#include "production/jProductStaff.h"
#include "production/jProductTable.h"
#include "production/jSaleStaff.h"

namespace {
struct ClipTwin {
    const char* clip;
    const char* buffClip;
};

constexpr ClipTwin PRODUCT_TWINS[] = {{"character2_idle", "character2_idle_buff"},
                                      {"character2_work", "character2_work_buff"}};
constexpr ClipTwin SALE_TWINS[] = {{"character3_work_1", "character3_work_1_buff"}};

template <std::size_t N>
void swapPlaying(Animator* animator, const ClipTwin (&twins)[N], bool buff)
{
    if (!animator)
        return;
    for (const ClipTwin& twin : twins) {
        const char* from = buff ? twin.clip : twin.buffClip;
        // With the buff on, "character2_idle" becomes "character2_idle_buff"; with it off, the
        // pairs are read backwards. A clip outside the list stays untouched.
        if (animator->isPlaying(from)) {
            animator->play(buff ? twin.buffClip : twin.clip);
            return;
        }
    }
}
}

void jRecycleBuffClips::refresh(const std::vector<jProductTable*>& tables)
{
    for (jProductTable* table : tables) {
        if (!table)
            continue;
        for (jProductStaff* staff : table->productStaffs)
            if (staff)
                swapPlaying(staff->anim_Character, PRODUCT_TWINS, jUserDefine::BUFF_IS_USING_PRODUCT);
        if (table->saleStaff)
            swapPlaying(table->saleStaff->anim_Character, SALE_TWINS, jUserDefine::BUFF_IS_USING_SALE);
    }
}
