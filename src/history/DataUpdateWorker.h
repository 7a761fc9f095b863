#pragma once

#include "core/DataFileReader.h"
#include "core/LotteryKind.h"
#include "core/Records.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace sarvello {

class ImportFormat;
class RecordParser;

// One type's work for the update worker: its record, its sources and the draws to merge into.
struct UpdateJob {
    TYPESTRUCT type{};
    KindFlags flags;
    UpdateSources sources;
    std::vector<NUMSTRUCT> draws;
    // The folder of the type's data file: a file address without a leading slash ("file:pages/ssq.html") is taken
    // in it, so that a data folder that is copied or moved keeps reading its own pages.
    QString baseDir;
};

// The address of a source as the worker fetches it: `address` itself, or a relative file address resolved in
// `baseDir`.
QUrl resolveSourceUrl(const QString& address, const QString& baseDir);

// Limits that keep a bad server from holding a source for ever.
struct UpdateLimits {
    int connectTimeoutMs = 15000; // until the response headers have arrived
    int stallTimeoutMs = 30000; // between two pieces of the body
    qint64 maxBodyBytes = 64ll << 20; // a page of draws is far smaller
};

// Fetches the sources of one type after another and hands each page to the record parser. It lives on its own
// thread and talks to its owner by queued signals only; it never blocks, so skip() and the thread's end are handled
// at once, whatever the server does.
class DataUpdateWorker : public QObject {
    Q_OBJECT

public:
    explicit DataUpdateWorker(const UpdateLimits& limits, QObject* parent = nullptr);
    ~DataUpdateWorker() override;

    // Runs on the worker's thread as that thread ends: drops the transfer under way and everything bound to the
    // thread, and hands the object back to `owner` so that it can be read and deleted there.
    void shutdown(QThread* owner);

    // The draws of the last type handed over, merged so far. Only for the owner, after the thread has ended.
    std::vector<NUMSTRUCT> takeDraws() { return std::move(m_job.draws); }

    // The worker's slots, invoked queued from the owner.
    void processType(sarvello::UpdateJob job);
    void skip();
    void finish();

signals:
    void logAppended(const QString& text);
    void progress(qint64 bytes, qint64 expected);
    // One source is done; `count` draws were added or changed.
    void sourceDone(int count);
    void typeDone(const std::vector<sarvello::NUMSTRUCT>& draws);
    // The work is over and the owner may close.
    void finished();

private:
    void startNextSource();
    bool beginBody();
    void drain();
    void completeSource();
    void failSource(const QString& text);
    void dropReply();
    void dropConnection();
    void armWatchdog(int ms, const QString& failure);

    UpdateLimits m_limits;
    UpdateJob m_job;
    std::size_t m_slot = 0;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    std::unique_ptr<ImportFormat> m_format;
    std::unique_ptr<RecordParser> m_parser;
    qint64 m_expected = 0;
    qint64 m_announced = -1; // the Content-Length, -1 when the server sent none
    qint64 m_received = 0;
    bool m_bodyStarted = false;
    bool m_replyFinished = false;
    bool m_drainQueued = false;
    QTimer* m_watchdog = nullptr;
    QString m_watchdogFailure;
    QTimer* m_pause = nullptr;
};

} // namespace sarvello
