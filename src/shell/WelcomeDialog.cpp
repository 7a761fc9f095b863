/*
 * Shows the welcome dialog until the user accepts it once. runWelcome reads the Welcome/Shown
 * setting and, unless it is a clear yes, runs the dialog through the test runner or exec. On OK it
 * writes the key and syncs; Cancel returns false and records nothing, so the dialog comes back at
 * the next start.
 */
#include "shell/WelcomeDialog.h"

#include "controls/ui/DialogFrame.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace sarvello {

namespace {

const QString kShownKey = QStringLiteral("Welcome/Shown");

std::function<int(QDialog&)>& runner()
{
    // Empty by default, which means the dialog's own exec runs.
    static std::function<int(QDialog&)> current;
    return current;
}

// Only a clear yes counts: a damaged entry shows the dialog once more rather than never.
bool alreadyShown(const QSettings& settings)
{
    const QVariant value = settings.value(kShownKey);
    // A value stored as bool is taken as it is. Text from the settings file counts only as "true"
    // or "1", ignoring case and spaces: " TRUE " counts, "yes" or "2" does not.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    return text == QStringLiteral("true") || text == QStringLiteral("1");
}

} // namespace

WelcomeDialog::WelcomeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("welcomeDialog"));
    setWindowTitle(QStringLiteral("欢迎使用 Sarvello"));
    useDialogTitleBar(this);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("欢迎使用 Sarvello"), this);
    title->setStyleSheet(QStringLiteral("color: #b22222; font-size: 18pt; font-weight: bold;"));
    layout->addWidget(title);

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("welcomeText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setText(QStringLiteral("<p>Sarvello 帮助彩票玩家管理和分析开奖数据：</p>"
                                 "<ul>"
                                 "<li>保存彩票类型和它们的开奖记录，手工录入或从网上自动更新；</li>"
                                 "<li>用走势图、数值统计、黄金分割和曲线轨迹分析历史数据；</li>"
                                 "<li>按过滤条件和旋转矩阵缩水，或智能组号；</li>"
                                 "<li>把选出的号码放进购买清单，保存、打印并对奖。</li>"
                                 "</ul>"
                                 "<p>每个彩票类型保存在程序目录下 <b>Data</b> 文件夹的一个 .vrd 文件中。"
                                 "首页列出最近选择的类型，也可以从“文件”菜单打开彩票文件。</p>"
                                 "<p>按“确定”开始使用，按“取消”退出程序。这个窗口只在第一次启动时显示。</p>"));
    // A minimum width keeps the wrapped text from making a tall, narrow dialog.
    text->setMinimumWidth(420);
    layout->addWidget(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // The buttons end exec with Accepted or Rejected; closing the window also rejects.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool runWelcome(QWidget* parent, QSettings& settings)
{
    if (alreadyShown(settings))
        return true;
    WelcomeDialog dialog(parent);
    // The main window is still hidden at start-up: the dialog goes to the middle of the screen, not of that window.
    centreOnScreen(&dialog, parent);
    // A runner receives the built dialog and returns a result code in place of exec.
    const int result = runner() ? runner()(dialog) : dialog.exec();
    // Anything but Accepted, including a closed window, returns false and stores nothing.
    if (result != QDialog::Accepted)
        return false;
    settings.setValue(kShownKey, true);
    // Written at once, so the flag holds even if the program ends soon after.
    settings.sync();
    return true;
}

void setWelcomeRunner(std::function<int(QDialog&)> runner_)
{
    runner() = std::move(runner_);
}

} // namespace sarvello
