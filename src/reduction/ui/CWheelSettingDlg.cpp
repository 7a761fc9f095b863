/*
 * Builds the two dialogs of the wheel maintenance tool. CWheelDlg collects four header values and
 * chooses one of two table files in its directory. It fills the fields from that table's header,
 * or from fixed defaults when the header cannot be read. Its accept builds a CWheelSettingDlg from
 * those values and runs it, either modally or through a static runner hook. CWheelSettingDlg owns
 * a WheelUpdateSession for the table: it lists the session's rows with their counts, starts and
 * stops update runs on the selected rows, mirrors the session's log, progress and finish signals
 * in its widgets, and saves through the session on 确定.
 */
#include "reduction/ui/CWheelSettingDlg.h"

#include "core/Prompt.h"
#include "reduction/WheelTable.h"
#include "reduction/WheelUpdate.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace sarvello {

namespace {

// Tints a row by the parity of its v and k so neighbouring groups alternate. The both-even case
// must be tested first because the next two tests look at only one value. Example: v=20, k=7 fails
// the first test and passes the second, giving (220,255,200).
QColor rowColour(int v, int k)
{
    if (v % 2 == 0 && k % 2 == 0)
        return QColor(210, 235, 190);
    if (v % 2 == 0)
        return QColor(220, 255, 200);
    if (k % 2 == 0)
        return QColor(245, 220, 190);
    return QColor(255, 240, 200);
}

// One function-local static shared by every CWheelDlg. It is empty until setSettingRunner fills
// it, and it stays set until it is replaced, so a runner set once applies to every later accept.
std::function<int(CWheelSettingDlg&)>& settingRunner()
{
    static std::function<int(CWheelSettingDlg&)> runner;
    return runner;
}

} // namespace

// The session is made in the initializer list, so m_session.get() is valid for the signal
// connections below. The table is only opened after all widgets and connections exist.
CWheelSettingDlg::CWheelSettingDlg(const QString& tablePath, int maxV, int minV, int maxK, int maxT, QWidget* parent)
    : QDialog(parent), m_tablePath(tablePath),
      m_session(std::make_unique<WheelUpdateSession>(tablePath, maxV, minV, maxK, maxT))
{
    setObjectName(QStringLiteral("CWheelSettingDlg"));
    setWindowTitle(QStringLiteral("WHEEL SETTING"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("C(V,K,T) V选K保T"), this));
    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("wheelList"));
    m_list->setHorizontalHeaderLabels(
        {QStringLiteral("V"), QStringLiteral("K"), QStringLiteral("T"), QStringLiteral("COUNT")});
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->setDefaultSectionSize(18);
    m_list->horizontalHeader()->setMinimumSectionSize(16);
    for (int c = 0; c < 3; ++c)
        m_list->setColumnWidth(c, 24);
    m_list->setColumnWidth(3, 90);
    // Fixed width: three 24-pixel columns, the 90-pixel COUNT column, the vertical scroll bar's
    // hinted width and 4 pixels of frame. Example: a 17-pixel scroll bar gives 72+90+17+4 = 183.
    m_list->setFixedWidth(24 * 3 + 90 + m_list->verticalScrollBar()->sizeHint().width() + 4);
    left->addWidget(m_list);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(QStringLiteral("Address:"), this));
    m_address = new QLineEdit(QStringLiteral(".\\Wheel\\"), this);
    m_address->setObjectName(QStringLiteral("address"));
    addressRow->addWidget(m_address);
    right->addLayout(addressRow);
    m_logPane = new QPlainTextEdit(this);
    m_logPane->setObjectName(QStringLiteral("log"));
    m_logPane->setReadOnly(true);
    m_logPane->setMinimumSize(360, 300);
    right->addWidget(m_logPane);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    // A range of 0..1 at value 0 shows an empty bar until updateOrStop sets the range to the
    // number of selected rows.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    right->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    m_update = new QPushButton(QStringLiteral("Update"), this);
    m_update->setObjectName(QStringLiteral("update"));
    // None of the three buttons becomes the default on focus, so Enter in the address field does
    // not trigger Update, 确定 or 取消.
    m_update->setAutoDefault(false);
    buttons->addWidget(m_update);
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    layout->addLayout(right);

    // Written before the table is opened, so this line is in the log even when opening fails.
    appendLog(QStringLiteral("Update Wheel Data"));

    connect(m_update, &QPushButton::clicked, this, &CWheelSettingDlg::updateOrStop);
    connect(ok, &QPushButton::clicked, this, &CWheelSettingDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CWheelSettingDlg::reject);
    connect(m_session.get(), &WheelUpdateSession::logAppended, this, &CWheelSettingDlg::appendLog);
    // The third argument is ignored. `done` is measured against the range of selected-row count
    // set in updateOrStop, and the finished row is scrolled into view.
    connect(m_session.get(), &WheelUpdateSession::rowFinished, this, [this](int row, int done, int) {
        showCount(row);
        m_list->scrollToItem(m_list->item(row, 0));
        m_progress->setValue(done);
    });
    connect(m_session.get(), &WheelUpdateSession::finished, this, &CWheelSettingDlg::endRun);

    // On failure an error is shown and the constructor returns with the list at zero rows. The
    // dialog can still be shown.
    if (!m_session->open()) {
        prompt().message(
            QStringLiteral("Cannot Open Wheel data file"), Prompt::Icon::Error, QStringLiteral("Open File Error"));
        return;
    }
    const auto& rows = m_session->rows();
    // One table row per session row, with four non-editable items. V, K and T are centred; COUNT
    // is right-aligned and left for showCount to fill. Every cell of a row shares rowColour's
    // background.
    m_list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const WheelTableWriter::Triple& t = rows[std::size_t(r)];
        const int values[3] = {t.v, t.k, t.t};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(c < 3 ? QString::number(values[c]) : QString());
            item->setBackground(rowColour(t.v, t.k));
            item->setTextAlignment(c < 3 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(r, c, item);
        }
        showCount(r);
    }
}

CWheelSettingDlg::~CWheelSettingDlg() = default;

bool CWheelSettingDlg::isRunning() const
{
    return m_session->isRunning();
}

// m_log keeps the text unchanged, with CR LF, for logText(); only the pane's copy is converted.
// Moving to the end before inserting appends even if the user has clicked inside the pane. Moving
// again afterwards scrolls to the newest text.
void CWheelSettingDlg::appendLog(const QString& text)
{
    m_log += text;
    // The pane shows the lines as written; CR LF is one line end.
    m_logPane->moveCursor(QTextCursor::End);
    m_logPane->insertPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_logPane->moveCursor(QTextCursor::End);
}

void CWheelSettingDlg::showCount(int row)
{
    // A negative count shows as an empty cell. A row without a COUNT item is skipped.
    const qint64 count = m_session->count(row);
    if (QTableWidgetItem* item = m_list->item(row, 3))
        item->setText(count >= 0 ? QString::number(count) : QString());
}

// One button does two jobs. While a run is active it only asks the session to stop, and the label
// goes back to "Update" later, in endRun. Otherwise the selected rows are gathered; with none
// selected nothing changes. The progress bar is reset before start, so a start that fails still
// leaves it reset. The list is disabled and the button relabelled only when start succeeds.
void CWheelSettingDlg::updateOrStop()
{
    if (m_session->isRunning()) {
        m_session->stop();
        return;
    }
    QList<int> selected;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        selected.append(index.row());
    if (selected.isEmpty())
        return;
    m_progress->setRange(0, static_cast<int>(selected.size()));
    m_progress->setValue(0);
    // The table's own directory is the base passed to the session, together with the address text.
    const QString base = QFileInfo(m_tablePath).absolutePath();
    if (!m_session->start(selected, m_address->text(), base))
        return;
    m_list->setEnabled(false);
    m_update->setText(QStringLiteral("Stop"));
}

// Runs on the session's finished signal. It restores the controls that updateOrStop changed, then
// emits runFinished.
void CWheelSettingDlg::endRun()
{
    m_update->setText(QStringLiteral("Update"));
    m_list->setEnabled(true);
    emit runFinished();
}

void CWheelSettingDlg::accept()
{
    // Saves only when the table has rows. If saving fails, the session's errorString is shown and
    // the dialog stays open.
    if (!m_session->rows().empty() && !m_session->save()) {
        prompt().message(QStringLiteral("保存轮转矩阵数据失败！\n%1").arg(m_session->errorString()),
            Prompt::Icon::Error, QStringLiteral("文件错误"));
        return;
    }
    QDialog::accept();
}

void CWheelSettingDlg::reject()
{
    // Any run is stopped before closing. Nothing is written.
    m_session->stop();
    QDialog::reject();
}

CWheelDlg::CWheelDlg(QWidget* parent, const QString& directory)
    : QDialog(parent),
      m_directory(directory.isEmpty() ? QFileInfo(WheelTable::defaultPath()).absolutePath() : directory)
{
    setObjectName(QStringLiteral("CWheelDlg"));
    setWindowTitle(QStringLiteral("WHEEL"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* names[4] = {"MAXV", "MINV", "MAXK", "MAXT"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(names[i]), this), i, 0);
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(QString::fromLatin1(names[i]));
        // Each field accepts only 0..255. An empty field still reads as 0 through value().
        m_fields[i]->setValidator(new QIntValidator(0, 255, m_fields[i]));
        grid->addWidget(m_fields[i], i, 1);
    }
    layout->addLayout(grid);
    auto* kinds = new QHBoxLayout;
    auto* single = new QRadioButton(QStringLiteral("单式"), this);
    single->setObjectName(QStringLiteral("single"));
    auto* compound = new QRadioButton(QStringLiteral("复式"), this);
    compound->setObjectName(QStringLiteral("compound"));
    // Checked before the toggled connection exists, so this does not load a header; loadHeader
    // below does the first load.
    single->setChecked(true);
    kinds->addWidget(single);
    kinds->addWidget(compound);
    layout->addLayout(kinds);
    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &CWheelDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CWheelDlg::reject);
    // Only the single button is connected. The two radio buttons share a parent and exclude each
    // other, so every switch toggles single, and !on gives the compound state.
    connect(single, &QRadioButton::toggled, this, [this](bool on) { setCompound(!on); });
    loadHeader();
}

QString CWheelDlg::tablePath() const
{
    // Example: directory "dir" with m_compound false gives "dir/whls.vrw".
    return m_directory + (m_compound ? QStringLiteral("/whlc.vrw") : QStringLiteral("/whls.vrw"));
}

int CWheelDlg::value(int field) const
{
    // toInt returns 0 for empty or non-numeric text. `field` is not range-checked.
    return m_fields[field]->text().toInt();
}

void CWheelDlg::setValue(int field, int value)
{
    m_fields[field]->setText(QString::number(value));
}

void CWheelDlg::setCompound(bool compound)
{
    m_compound = compound;
    // Switching tables reloads the fields, so values typed for the other table are replaced.
    loadHeader();
}

void CWheelDlg::loadHeader()
{
    WheelTable table;
    WheelHeader header;
    // The stored header is used only when both loading and reading succeed. Otherwise the fixed
    // defaults 20, 4, 7, 6 fill the fields in the order MAXV, MINV, MAXK, MAXT.
    if (table.load(tablePath()) && table.readHeader(header)) {
        setValue(0, header.maxV);
        setValue(1, header.minV);
        setValue(2, header.maxK);
        setValue(3, header.maxT);
    } else {
        setValue(0, 20);
        setValue(1, 4);
        setValue(2, 7);
        setValue(3, 6);
    }
}

void CWheelDlg::setSettingRunner(std::function<int(CWheelSettingDlg&)> runner)
{
    settingRunner() = std::move(runner);
}

void CWheelDlg::accept()
{
    // The setting dialog lives on the stack with this dialog as parent. The runner's return value
    // and exec's result are ignored, so CWheelDlg always closes as accepted.
    CWheelSettingDlg setting(tablePath(), value(0), value(1), value(2), value(3), this);
    if (settingRunner())
        settingRunner()(setting);
    else
        setting.exec();
    QDialog::accept();
}

void runWheelTool(QWidget* parent)
{
    // Modal; the result is not used.
    CWheelDlg dialog(parent);
    dialog.exec();
}

} // namespace sarvello
