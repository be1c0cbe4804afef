/*
 * Switches components on and off, reports to the game object which frame phases they take part in,
 * and runs their sequences. State changes take countedKinds before and after, and recount passes
 * on the difference. Sequences live in a list that may be walked while user code starts or stops
 * others, so ticking_ holds back removal during a walk and a runner's depth holds back its release
 * while it runs.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>

Scene& Component::scene() const { return *gameObject_->scene(); }

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    bool wasActive = isActiveAndEnabled();
    // Must be taken before the flag changes, or recount would see no difference and the counts
    // would go stale.
    unsigned before = countedKinds();
    enabled_ = enabled;
    recount(before);
    // Stamped before wake and onEnable, so a sequence started there does not join a pass already
    // under way.
    if (enabled)
        stampActivation();
    if (wasActive && !enabled)
        deactivate();
    else if (!wasActive && isActiveAndEnabled()) {
        if (gameObject_->scene() && gameObject_->scene()->started())
            gameObject_->scene()->wake(*this);
        onEnable();
    }
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->isDestroyed();
}

void Component::update() { setKinds(kinds_ & ~kindBit(ComponentKind::Update)); }

void Component::lateUpdate() { setKinds(kinds_ & ~kindBit(ComponentKind::LateUpdate)); }

void Component::setKinds(unsigned kinds)
{
    unsigned before = countedKinds();
    kinds_ = kinds;
    recount(before);
}

void Component::recount(unsigned before)
{
    unsigned after = countedKinds();
    // Before attachment both values are 0, so a constructor may call addKind while gameObject_ is
    // still null.
    if (before != after)
        gameObject_->addCounts(*this, before, after);
}

void Component::setDestroyed()
{
    unsigned before = countedKinds();
    destroyed_ = true;
    recount(before);
}

SequenceHandle Component::startSequence(Sequence sequence)
{
    if (!sequence.valid() || !isActiveAndEnabled())
        return {};
    auto runner = std::make_shared<SequenceRunner>();
    runner->sequence = std::move(sequence);
    // Listed before its first step, so that stopAllSequences called from inside that step finds
    // it.
    sequences_.push_back(runner);
    if (!(kinds_ & kindBit(ComponentKind::Sequences))) {
        setKinds(kinds_ | kindBit(ComponentKind::Sequences));
        if (Scene* scene = gameObject_->scene(); scene && activatedIn_ < activationEpoch_)
            scene->joinSequencePass(*this);
    }
    resumeRunner(runner);
    return runner;
}

void Component::resumeRunner(const std::shared_ptr<SequenceRunner>& runner)
{
    ++runner->depth;
    runner->sequence.resumeLeaf();
    --runner->depth;
    // Destroying a coroutine while it executes is undefined, so a stop asked for from inside waits
    // until the outermost resume has returned.
    if (runner->depth == 0 && (runner->stopRequested || runner->sequence.done()))
        releaseRunner(*runner);
}

void Component::releaseRunner(SequenceRunner& runner)
{
    // Marked first: destroying the sequence runs the destructors of its locals, and a stop called
    // from one then finds the runner finished and leaves it alone.
    runner.finished = true;
    runner.sequence = Sequence();
    if (ticking_ == 0)
        compactSequences();
}

void Component::stopSequence(const SequenceHandle& handle)
{
    auto runner = handle.lock();
    if (!runner || runner->finished)
        return;
    // A handle that came from another component is ignored here.
    if (std::find(sequences_.begin(), sequences_.end(), runner) == sequences_.end())
        return;
    if (runner->depth > 0)
        runner->stopRequested = true;
    else
        releaseRunner(*runner);
}

void Component::stopAllSequences()
{
    // Keeps finished runners in place, so the indexes stay valid while releasing one runs other
    // code.
    ++ticking_;
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        auto runner = sequences_[i];
        if (runner->finished)
            continue;
        if (runner->depth > 0)
            runner->stopRequested = true;
        else
            releaseRunner(*runner);
    }
    --ticking_;
    if (ticking_ == 0)
        compactSequences();
}

std::size_t Component::runningSequenceCount() const
{
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& r) { return !r->finished; }));
}

void Component::tickSequences(bool endOfFrame)
{
    ++ticking_;
    // New sequences started during this pass wait for the next one.
    std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count && i < sequences_.size(); ++i) {
        auto runner = sequences_[i];
        // Tested again for each runner, because the one resumed before it may have stopped this
        // one or switched the component off.
        if (runner->finished || runner->stopRequested || !isActiveAndEnabled())
            continue;
        const auto& leaf = runner->sequence.leaf();
        bool ready = endOfFrame ? Sequence::readyAtEndOfFrame(leaf) : Sequence::readyInUpdate(leaf);
        if (ready)
            resumeRunner(runner);
    }
    --ticking_;
    if (ticking_ == 0)
        compactSequences();
}

void Component::compactSequences()
{
    std::erase_if(sequences_, [](const auto& r) { return r->finished; });
    // With the last runner gone the component leaves the sequence phase; startSequence sets the
    // bit again.
    if (sequences_.empty())
        setKinds(kinds_ & ~kindBit(ComponentKind::Sequences));
}

void Component::deactivate()
{
    // Stopped first, so a waiting sequence cannot undo what onDisable resets, such as Button's
    // draw scale.
    stopAllSequences();
    onDisable();
}
