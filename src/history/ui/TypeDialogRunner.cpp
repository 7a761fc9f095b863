/*
 * Keeps one dialog runner in a function-local static; runTypeDialog uses it when one is set and
 * exec() otherwise.
 */
#include "history/ui/TypeDialogRunner.h"

#include <QDialog>

namespace sarvello {

namespace {

std::function<int(QDialog&)>& runner()
{
    static std::function<int(QDialog&)> instance;
    return instance;
}

} // namespace

int runTypeDialog(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

void setTypeDialogRunner(std::function<int(QDialog&)> runner_)
{
    runner() = std::move(runner_);
}

} // namespace sarvello
