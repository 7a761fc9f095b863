#pragma once

#include "core/TypeContext.h"
#include "reduction/ReductionRun.h"

#include <QWidget>

class QLabel;

namespace sarvello {

class CPoolStatic;

// What every number-set panel offers its view: the request that generates its number set and a way to start over.
// The panels of ordinary kinds share the main pool with the special pool of their kind, the ball count and the
// animated "号码全选". A panel reads the open type from the context it is given, which must outlive it.
class CWheelViewNumsetPanel : public QWidget {
    Q_OBJECT

public:
    explicit CWheelViewNumsetPanel(const TypeContext& type, QWidget* parent = nullptr);

    // What to generate from the balls chosen now.
    virtual GenerationRequest generationRequest() const = 0;
    // "重新选择": every pool empty.
    virtual void clearPicks() = 0;

    // The captions of the main and the special pool of a kind with a separate special pool.
    static QString mainPoolCaption(LotteryKind kind);
    static QString specialPoolCaption(LotteryKind kind);

    CPoolStatic* mainPool() const { return m_mainPool; }
    CPoolStatic* specialPool() const { return m_specialPool; }
    // Balls chosen in the main pool, numbers and bankers.
    int chosenCount() const;

signals:
    // A ball was picked or dropped.
    void changed();

protected:
    const TypeContext& typeContext() const { return m_type; }
    // Builds the main pool (left clicks numbers, right clicks bankers) and, for kinds with a separate special pool,
    // the special pool with the captions of the kind; returns the widget that holds them.
    QWidget* buildPools();
    // Picks every ball of the main pool one by one, with a short pause while the pool shows each.
    void pickAllAnimated();
    // Fills an ordinary request from the pools: numbers as ball + numberBase.
    void fillPoolRequest(GenerationRequest& request) const;
    void updateCount();
    void setCountLabel(QLabel* label) { m_countLabel = label; }
    // The captions over the two pools (shown only for kinds with a separate special pool); null before buildPools().
    QLabel* mainCaption() const { return m_mainCaption; }
    QLabel* specialCaption() const { return m_specialCaption; }

private:
    const TypeContext& m_type;
    CPoolStatic* m_mainPool = nullptr;
    CPoolStatic* m_specialPool = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_mainCaption = nullptr;
    QLabel* m_specialCaption = nullptr;
    bool m_animating = false;
};

} // namespace sarvello
