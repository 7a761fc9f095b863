#pragma once

#include "history/DataUpdateWorker.h"
#include "reduction/WheelTable.h"
#include "reduction/WheelTableWriter.h"
#include "reduction/WheelTextReader.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>
#include <map>
#include <memory>
#include <tuple>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QTimer;

namespace sarvello {

// Reads the text block file of one wheel for the maintenance tool, on the tool's own thread: from a local folder,
// a file: URL or an http(s) address, trying the three names in order. Web transfers keep the update engine's
// time-outs and body cap. It reports only by signals and never blocks, so a stop is handled at once.
class WheelUpdateWorker : public QObject {
    Q_OBJECT

public:
    explicit WheelUpdateWorker(const UpdateLimits& limits, const std::atomic_bool* stop, QObject* parent = nullptr);
    ~WheelUpdateWorker() override;

    // Invoked queued from the owner. `location` ends in "/" or "\".
    void processRow(const QString& location, int v, int k, int t);
    // Ends a transfer under way; the row is reported as stopped.
    void abortTransfer();
    // Runs on the worker's thread as it ends: drops the network objects bound to it.
    void shutdown();

signals:
    void logAppended(const QString& text);
    void rowDone(const sarvello::WheelTextResult& result);

private:
    void fetchNext();
    void finishFetch(WheelTextResult result);
    void failFetch(const QString& error);
    void armWatchdog(int ms, const QString& failure);

    UpdateLimits m_limits;
    const std::atomic_bool* m_stop;
    WheelTextReader m_reader;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_watchdog = nullptr;
    QString m_watchdogFailure;
    QStringList m_names; // web names still to try
    QString m_lastName;
    QByteArray m_body;
    int m_v = 0, m_k = 0, m_t = 0;
};

// One session of the "WHEEL SETTING" dialog: the listed triples of a table, the runs that read new blocks for the
// selected ones, and the save. The table file is read when the session opens and written only by save(), in one
// step through the core's table writer; a failed or stopped row keeps its old blocks.
class WheelUpdateSession : public QObject {
    Q_OBJECT

public:
    WheelUpdateSession(const QString& tablePath, int maxV, int minV, int maxK, int maxT,
        const UpdateLimits& limits = {}, QObject* parent = nullptr);
    ~WheelUpdateSession() override;

    // Reads the table; false when it cannot be opened (the dialog then lists nothing).
    bool open();
    const std::vector<WheelTableWriter::Triple>& rows() const { return m_rows; }
    // The blocks of a row: read in this session, else held by the table, else -1.
    qint64 count(int row) const;
    bool wasUpdated(int row) const;

    // The address as the worker reads it: a trailing "/" added unless it ends in "\" or "/"; "\" read as "/";
    // a relative local path taken from `baseDir`.
    static QString location(const QString& address, const QString& baseDir);

    // Reads the selected rows one after another; false when nothing is selected or a run is under way.
    bool start(const QList<int>& selectedRows, const QString& address, const QString& baseDir);
    void stop();
    bool isRunning() const { return m_running; }

    // Writes the table: the blocks read for updated rows, the table's old blocks for the others.
    bool save();
    QString errorString() const { return m_error; }

signals:
    void logAppended(const QString& text);
    void rowStarted(int row);
    // A row is done; `done` of `total` selected rows.
    void rowFinished(int row, int done, int total);
    void finished();

private:
    void startNextRow();
    void rowDone(const WheelTextResult& result);
    void endRun();

    QString m_tablePath;
    int m_maxV, m_minV, m_maxK, m_maxT;
    UpdateLimits m_limits;
    WheelTable m_table;
    std::vector<WheelTableWriter::Triple> m_rows;
    std::vector<qint64> m_oldCounts;
    std::map<int, WheelBlocks> m_updated;
    QList<int> m_queue;
    int m_current = -1;
    int m_done = 0;
    int m_total = 0;
    QString m_location;
    bool m_running = false;
    std::atomic_bool m_stop = false;
    QThread* m_thread = nullptr;
    WheelUpdateWorker* m_worker = nullptr;
    QString m_error;
};

} // namespace sarvello
