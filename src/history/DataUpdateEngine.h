#pragma once

#include "history/DataUpdateWorker.h"

#include <QObject>
#include <QString>

#include <deque>
#include <vector>

class QThread;

namespace sarvello {

// A type to update: its record as the caller knows it and its data file.
struct UpdateEntry {
    TYPESTRUCT type{};
    QString path;
};

// Runs an automatic update over a queue of types. In file mode each type's draws are read from its data file, the
// downloaded draws are merged into them and the file is rewritten; in collect mode the draws found are only
// collected for the caller. The network work runs in a DataUpdateWorker on a thread of its own; this object, on the
// caller's thread, owns the files and the queue and hands one type at a time to the worker.
class DataUpdateEngine : public QObject {
    Q_OBJECT

public:
    enum class Mode { Collect, File };

    explicit DataUpdateEngine(QObject* parent = nullptr);
    ~DataUpdateEngine() override;

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    void setLimits(const UpdateLimits& limits) { m_limits = limits; }
    void enqueue(const UpdateEntry& entry) { m_queue.push_back(entry); }
    // The flags of the open type, which a type of an unknown kind is read with, as everywhere else.
    void setOpenTypeFlags(const KindFlags& flags) { m_openTypeFlags = flags; }

    // Starts the worker and the first type.
    void start();
    // Skips the download under way; the worker goes on with the next source.
    void skip();
    // Stops at once and waits for the worker. A type cut short is not written; in collect mode the draws found so
    // far are kept.
    void close();

    bool isRunning() const { return m_thread != nullptr; }
    // Draws added or changed over all sources and types.
    int total() const { return m_total; }
    // Collect mode: the draws found, in the order found.
    std::vector<NUMSTRUCT> takeDraws() { return std::move(m_draws); }

signals:
    // A piece of the log, with its own line ends ("\r\n").
    void logAppended(const QString& text);
    void progressChanged(int percent);
    // The update is over: finished by itself or closed.
    void finished();

private:
    void nextType();
    bool loadType(const UpdateEntry& entry, UpdateJob& job);
    void onTypeDone(const std::vector<NUMSTRUCT>& draws);
    void onProgress(qint64 bytes, qint64 expected);
    void stopWorker();

    Mode m_mode = Mode::File;
    UpdateLimits m_limits;
    std::deque<UpdateEntry> m_queue;
    KindFlags m_openTypeFlags;
    bool m_hasCurrent = false;
    UpdateEntry m_current;
    int m_currentCount = 0;
    std::vector<NUMSTRUCT> m_draws;
    int m_total = 0;
    bool m_finishing = false;
    QThread* m_thread = nullptr;
    DataUpdateWorker* m_worker = nullptr;
};

} // namespace sarvello
