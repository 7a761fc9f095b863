/*
 * Runs the maintenance tool's update of a wheel table. WheelUpdateSession, on its owner's thread,
 * keeps the listed triples, the counts the loaded table holds and the blocks read in this session.
 * WheelUpdateWorker lives on a thread the session creates on its first run and reads one row at a
 * time. The session takes the selected rows in ascending order, sends each one to the worker by a
 * queued call and waits for rowDone before sending the next, so only one row is in flight. Both
 * sides share the session's atomic stop flag, and save() merges the new and old blocks through a
 * WheelTableWriter.
 */
#include "reduction/WheelUpdate.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace sarvello {

namespace {

bool isWebAddress(const QString& location)
{
    return location.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || location.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

WheelUpdateWorker::WheelUpdateWorker(const UpdateLimits& limits, const std::atomic_bool* stop, QObject* parent)
    : QObject(parent), m_limits(limits), m_stop(stop)
{
    // The reader polls the same flag once per line, so a stop also cuts a long local read short.
    m_reader.setStopFlag(stop);
}

WheelUpdateWorker::~WheelUpdateWorker() = default;

void WheelUpdateWorker::shutdown()
{
    // The pending reply is aborted before the manager that made it is deleted.
    if (m_reply)
        m_reply->abort();
    delete m_reply;
    delete m_network;
    m_network = nullptr;
    delete m_watchdog;
    m_watchdog = nullptr;
}

void WheelUpdateWorker::processRow(const QString& location, int v, int k, int t)
{
    // Kept for the web path, which finishes later and stamps these values onto its result in
    // finishFetch.
    m_v = v;
    m_k = k;
    m_t = t;
    if (!isWebAddress(location)) {
        // A file: URL is turned into a local folder. The local read is synchronous and is reported
        // at once.
        const QString folder = location.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
            ? QUrl(location).toLocalFile()
            : location;
        WheelTextResult result = m_reader.readFrom(folder, v, k, t);
        // Logs the name that opened, or the last name tried when none did.
        emit logAppended(QStringLiteral("Open: %1\r\n").arg(QDir::toNativeSeparators(result.fileName)));
        emit rowDone(result);
        return;
    }
    // The web path queues all three names; fetchNext tries them one by one until one answers 200.
    m_names = WheelTextReader::candidateNames(location, v, k, t);
    fetchNext();
}

void WheelUpdateWorker::fetchNext()
{
    // The stop flag is checked before each name, so a stop between two names ends the row as
    // Stopped.
    if (m_stop && m_stop->load()) {
        WheelTextResult result;
        result.status = WheelTextResult::Status::Stopped;
        finishFetch(result);
        return;
    }
    // Every name answered with a status other than 200, so the row is NotFound under the last name
    // tried.
    if (m_names.isEmpty()) {
        WheelTextResult result; // NotFound
        result.fileName = m_lastName;
        finishFetch(result);
        return;
    }
    m_lastName = m_names.takeFirst();
    emit logAppended(QStringLiteral("Open: %1\r\n").arg(m_lastName));
    // Created once on the worker's thread and reused for every later fetch.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(m_lastName)};
    // Asks for the plain file, so the body cap counts the same bytes the reader gets, and keeps
    // the reply out of the cache.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setMaximumRedirectsAllowed(5);
    m_body.clear();
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    // Each handler compares its reply with m_reply, so signals from a reply that has already been
    // given up are ignored.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != m_reply)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // The body of a non-200 answer is not collected; the finished handler moves on to the next
        // name.
        if (status.isValid() && status.toInt() != 200)
            return; // the end of the reply tells
        m_body += reply->readAll();
        if (m_body.size() > m_limits.maxBodyBytes) {
            failFetch(QStringLiteral("文件超过 %1 字节").arg(m_limits.maxBodyBytes));
            return;
        }
        // Every chunk re-arms the timer, so the stall time-out measures the gap between chunks,
        // not the whole transfer.
        armWatchdog(m_limits.stallTimeoutMs, QStringLiteral("接收数据超时"));
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_reply)
            armWatchdog(m_limits.stallTimeoutMs, QStringLiteral("接收数据超时"));
    });
    // A 404 for the first name, for example, moves on to the "(1)" name. A transport error ends
    // the row as ReadError without trying the remaining names.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply != m_reply)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() != 200) {
            // This name is not there; the next one is tried.
            m_reply = nullptr;
            reply->deleteLater();
            fetchNext();
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            failFetch(reply->errorString());
            return;
        }
        m_body += reply->readAll();
        if (m_body.size() > m_limits.maxBodyBytes) {
            failFetch(QStringLiteral("文件超过 %1 字节").arg(m_limits.maxBodyBytes));
            return;
        }
        // Cleared before finishFetch so that finishFetch does not abort the completed reply.
        m_reply = nullptr;
        reply->deleteLater();
        if (m_watchdog)
            m_watchdog->stop();
        WheelTextResult result = m_reader.readBytes(m_body, m_v, m_k, m_t);
        result.fileName = m_lastName;
        m_body.clear();
        finishFetch(result);
    });
    // The connect time-out runs until headers or data arrive and re-arm the timer with the stall
    // time-out.
    armWatchdog(m_limits.connectTimeoutMs, QStringLiteral("连接服务器超时"));
}

// One single-shot timer serves both phases; a time-out reports the message stored with the most
// recent arming.
void WheelUpdateWorker::armWatchdog(int ms, const QString& failure)
{
    if (!m_watchdog) {
        m_watchdog = new QTimer(this);
        m_watchdog->setSingleShot(true);
        connect(m_watchdog, &QTimer::timeout, this, [this] { failFetch(m_watchdogFailure); });
    }
    m_watchdogFailure = failure;
    m_watchdog->start(ms);
}

void WheelUpdateWorker::failFetch(const QString& error)
{
    WheelTextResult result;
    result.status = WheelTextResult::Status::ReadError;
    result.error = error;
    result.fileName = m_lastName;
    finishFetch(result);
}

// The one exit of a web row. Clearing m_names makes sure no further name is tried after a failure
// or a stop.
void WheelUpdateWorker::finishFetch(WheelTextResult result)
{
    if (m_watchdog)
        m_watchdog->stop();
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        // Disconnected before abort, so any finished signal that abort raises does not reach the
        // handlers above.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_names.clear();
    m_body.clear();
    // Stopped and ReadError results are built without the triple, so it is set here for every
    // outcome.
    result.blocks.v = m_v;
    result.blocks.k = m_k;
    result.blocks.t = m_t;
    emit rowDone(result);
}

void WheelUpdateWorker::abortTransfer()
{
    // Acts only while a web transfer is pending; otherwise the stop flag alone ends the row.
    if (!m_reply)
        return;
    WheelTextResult result;
    result.status = WheelTextResult::Status::Stopped;
    result.fileName = m_lastName;
    finishFetch(result);
}

WheelUpdateSession::WheelUpdateSession(
    const QString& tablePath, int maxV, int minV, int maxK, int maxT, const UpdateLimits& limits, QObject* parent)
    : QObject(parent), m_tablePath(tablePath), m_maxV(maxV), m_minV(minV), m_maxK(maxK), m_maxT(maxT), m_limits(limits)
{
}

// Stops the run, drops the network objects on the worker's thread with a blocking call, and ends
// the thread before deleting the parentless worker.
WheelUpdateSession::~WheelUpdateSession()
{
    stop();
    if (m_thread) {
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->shutdown(); }, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
        delete m_worker;
        delete m_thread;
    }
}

bool WheelUpdateSession::open()
{
    m_rows.clear();
    m_oldCounts.clear();
    // When the load fails, the rows stay empty.
    if (!m_table.load(m_tablePath))
        return false;
    m_rows = WheelTableWriter::listedTriples(m_maxV, m_minV, m_maxK, m_maxT);
    // The counts the table holds, read once: every look-up of a large table inflates its blocks.
    std::map<std::tuple<int, int, int>, qint64> held;
    for (const WheelBlocks& blocks : m_table.entries())
        held[{blocks.v, blocks.k, blocks.t}] = blocks.count;
    for (const WheelTableWriter::Triple& row : m_rows) {
        const auto it = held.find({row.v, row.k, row.t});
        // -1 marks a listed triple that the table lacks.
        m_oldCounts.push_back(it == held.end() ? -1 : it->second);
    }
    return true;
}

qint64 WheelUpdateSession::count(int row) const
{
    // Blocks read in this session override the table's count.
    if (const auto it = m_updated.find(row); it != m_updated.end())
        return it->second.count;
    return row >= 0 && row < static_cast<int>(m_oldCounts.size()) ? m_oldCounts[std::size_t(row)] : -1;
}

bool WheelUpdateSession::wasUpdated(int row) const
{
    return m_updated.count(row) != 0;
}

// For example, " data\w " with baseDir "/home/x" becomes "/home/x/data/w/". Web and file:
// addresses are only trimmed and given a trailing separator, and any backslash in them is kept.
QString WheelUpdateSession::location(const QString& address, const QString& baseDir)
{
    QString location = address.trimmed();
    if (!location.endsWith(u'\\') && !location.endsWith(u'/'))
        location += u'/';
    if (isWebAddress(location) || location.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return location;
    location.replace(u'\\', u'/');
    if (QDir::isRelativePath(location))
        location = QDir(baseDir).filePath(location);
    // cleanPath drops the trailing slash, so it is added back below.
    location = QDir::cleanPath(location);
    return location.endsWith(u'/') ? location : location + u'/';
}

bool WheelUpdateSession::start(const QList<int>& selectedRows, const QString& address, const QString& baseDir)
{
    if (m_running || selectedRows.isEmpty())
        return false;
    // The thread and worker are made on the first run and kept for later runs.
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("wheel update"));
        m_worker = new WheelUpdateWorker(m_limits, &m_stop);
        m_worker->moveToThread(m_thread);
        connect(m_worker, &WheelUpdateWorker::logAppended, this, &WheelUpdateSession::logAppended);
        connect(m_worker, &WheelUpdateWorker::rowDone, this, &WheelUpdateSession::rowDone);
        m_thread->start();
    }
    m_queue.clear();
    // Out-of-range and repeated rows are dropped and the rest are sorted: with 10 rows, {5, 2, 5,
    // 99} becomes {2, 5}.
    for (const int row : selectedRows) {
        if (row >= 0 && row < static_cast<int>(m_rows.size()) && !m_queue.contains(row))
            m_queue.append(row);
    }
    std::sort(m_queue.begin(), m_queue.end());
    if (m_queue.isEmpty())
        return false;
    m_location = location(address, baseDir);
    m_total = static_cast<int>(m_queue.size());
    m_done = 0;
    // Cleared here because stop() in an earlier run leaves the flag set.
    m_stop = false;
    m_running = true;
    startNextRow();
    return true;
}

void WheelUpdateSession::startNextRow()
{
    // A stop or an empty queue ends the run.
    if (m_stop || m_queue.isEmpty()) {
        endRun();
        return;
    }
    m_current = m_queue.takeFirst();
    const WheelTableWriter::Triple row = m_rows[std::size_t(m_current)];
    emit rowStarted(m_current);
    emit logAppended(QStringLiteral("\r\n========= C(%1,%2,%3) =========\r\n").arg(row.v).arg(row.k).arg(row.t));
    // Queued to the worker's thread, with the location and the triple captured by value.
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, location = m_location, row] { worker->processRow(location, row.v, row.k, row.t); },
        Qt::QueuedConnection);
}

void WheelUpdateSession::rowDone(const WheelTextResult& result)
{
    // A report that arrives after save() has dropped the run is ignored.
    if (!m_running)
        return;
    emit logAppended(result.logText());
    // Only an Ok result replaces a row's blocks; every other outcome keeps the old ones.
    if (result.ok())
        m_updated[m_current] = result.blocks;
    const int row = m_current;
    m_current = -1;
    ++m_done;
    emit rowFinished(row, m_done, m_total);
    if (result.status == WheelTextResult::Status::HeaderMismatch)
        m_queue.clear(); // a file of another wheel ends the whole run
    startNextRow();
}

// Does not end the run itself: the worker's report for the current row reaches rowDone, whose
// startNextRow sees the flag and calls endRun.
void WheelUpdateSession::stop()
{
    if (!m_running)
        return;
    m_stop = true;
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->abortTransfer(); }, Qt::QueuedConnection);
}

void WheelUpdateSession::endRun()
{
    m_running = false;
    m_queue.clear();
    emit finished();
}

bool WheelUpdateSession::save()
{
    // A running row is dropped without a finished signal, because endRun is not called.
    if (m_running) {
        // The row under way is dropped; the worker is told and its report ignored.
        m_stop = true;
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->abortTransfer(); }, Qt::QueuedConnection);
        m_running = false;
        m_queue.clear();
    }
    WheelTableWriter writer(m_maxV, m_minV, m_maxK, m_maxT);
    // Rows that were neither read nor held by the table are left out.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const WheelTableWriter::Triple& row = m_rows[i];
        bool stored = false;
        if (const auto it = m_updated.find(static_cast<int>(i)); it != m_updated.end()) {
            stored = writer.setBlocks(it->second);
        } else if (m_oldCounts[i] >= 0) {
            WheelBlocks old;
            stored = m_table.lookUp(row.v, row.k, row.t, old) && writer.setBlocks(old);
        } else {
            continue;
        }
        // Any row that cannot be stored ends the save before the file is written, so the old table
        // stays in place.
        if (!stored) {
            m_error = QStringLiteral("C(%1,%2,%3) cannot be stored").arg(row.v).arg(row.k).arg(row.t);
            return false;
        }
    }
    if (!writer.save(m_tablePath)) {
        m_error = writer.errorString();
        return false;
    }
    return true;
}

} // namespace sarvello
