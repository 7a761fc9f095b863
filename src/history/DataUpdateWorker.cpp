#include "history/DataUpdateWorker.h"

#include "core/GbkText.h"
#include "history/RecordParser.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <cstring>

namespace sarvello {

namespace {

// The request header lines the update pages were written for; some servers answer only browsers.
const QByteArray kUserAgent = QByteArrayLiteral(
    "Mozilla/5.0 (Windows NT 5.1) AppleWebKit/534.24 (KHTML, like Gecko) Chrome/11.0.696.71 Safari/534.24");
const QByteArray kAccept = QByteArrayLiteral("application/xml,text/html;text/plain");

// The text of the cannot-connect error, also shown for any answer other than 200.
QString cannotConnectText()
{
    return QStringLiteral("无法与服务器建立连接");
}

QString rule()
{
    return QString(60, u'-');
}

constexpr qint64 kReadPiece = 16384;
// Read per turn of the event loop, so that a skip or the thread's end is seen between pieces.
constexpr qint64 kDrainPerTurn = 1 << 20;

} // namespace

QUrl resolveSourceUrl(const QString& address, const QString& baseDir)
{
    QUrl url(address);
    if (url.scheme().compare(u"file", Qt::CaseInsensitive) != 0 || !url.host().isEmpty() || baseDir.isEmpty())
        return url;
    const QString path = url.path();
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return url;
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(baseDir).absoluteFilePath(path)));
}

DataUpdateWorker::DataUpdateWorker(const UpdateLimits& limits, QObject* parent)
    : QObject(parent), m_limits(limits), m_watchdog(new QTimer(this)), m_pause(new QTimer(this))
{
    m_watchdog->setSingleShot(true);
    connect(m_watchdog, &QTimer::timeout, this, [this] {
        if (m_reply)
            failSource(m_watchdogFailure);
    });
    m_pause->setSingleShot(true);
    m_pause->setInterval(800);
    m_pause->setTimerType(Qt::PreciseTimer);
    connect(m_pause, &QTimer::timeout, this, &DataUpdateWorker::finished);
}

DataUpdateWorker::~DataUpdateWorker() = default;

void DataUpdateWorker::shutdown(QThread* owner)
{
    dropReply();
    delete m_network;
    m_network = nullptr;
    delete m_watchdog;
    m_watchdog = nullptr;
    delete m_pause;
    m_pause = nullptr;
    moveToThread(owner);
}

void DataUpdateWorker::processType(UpdateJob job)
{
    m_job = std::move(job);
    m_slot = 0;
    startNextSource();
}

void DataUpdateWorker::startNextSource()
{
    dropReply();
    if (thread()->isInterruptionRequested())
        return;
    while (m_slot < m_job.sources.size() && !m_job.sources[m_slot])
        ++m_slot;
    if (m_slot >= m_job.sources.size()) {
        emit typeDone(m_job.draws);
        return;
    }
    const DATAUPDATEURL& source = *m_job.sources[m_slot];
    const QString address = gbkField(source.url, sizeof source.url);
    emit logAppended(QStringLiteral("连接到自动更新地址 URL(%1) %2\r\n").arg(m_slot + 1).arg(address));

    m_url = resolveSourceUrl(address, m_job.baseDir);
    const QString scheme = m_url.scheme().toLower();
    if (!m_url.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"file")) {
        emit logAppended(QStringLiteral("读取文件失败！\r\n"));
        ++m_slot;
        QMetaObject::invokeMethod(
            this, [this] { startNextSource(); }, Qt::QueuedConnection);
        return;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(m_url);
    request.setRawHeader("User-Agent", kUserAgent);
    request.setRawHeader("accept", kAccept);
    // The body is parsed as it was sent; nothing is decompressed.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply* reply = m_network->get(request);
    reply->setReadBufferSize(4 * kReadPiece * 4);
    m_reply = reply;
    m_bodyStarted = false;
    m_replyFinished = false;
    m_received = 0;
    m_expected = 0;
    m_announced = -1;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_reply)
            beginBody();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == m_reply && beginBody())
            drain();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply != m_reply)
            return;
        m_replyFinished = true;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() != 200) {
            failSource(cannotConnectText());
        } else if (reply->error() != QNetworkReply::NoError) {
            if (!m_bodyStarted && m_url.isLocalFile()) {
                emit logAppended(QStringLiteral("读取文件失败！\r\n"));
                dropReply();
                ++m_slot;
                QMetaObject::invokeMethod(
                    this, [this] { startNextSource(); }, Qt::QueuedConnection);
            } else {
                failSource(reply->errorString());
            }
        } else if (beginBody()) {
            drain();
        }
    });
    armWatchdog(m_limits.connectTimeoutMs, QStringLiteral("连接服务器超时"));
}

bool DataUpdateWorker::beginBody()
{
    if (m_bodyStarted)
        return true;
    if (m_url.isLocalFile()) {
        m_expected = QFileInfo(m_url.toLocalFile()).size();
    } else {
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return false;
        const int code = status.toInt();
        if (code >= 300 && code < 400 && !m_replyFinished)
            return false; // a redirect being followed
        if (code != 200) {
            failSource(cannotConnectText());
            return false;
        }
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        m_announced = length.isValid() ? length.toLongLong() : -1;
        m_expected = m_announced >= 0 ? m_announced : 10000;
    }
    emit logAppended(QStringLiteral("分析数据...\r\n"));
    const DATAUPDATEURL& source = *m_job.sources[m_slot];
    m_format = std::make_unique<ImportFormat>(ImportFormat::fromSource(source));
    m_parser = std::make_unique<RecordParser>(*m_format, m_job.draws, m_job.type, m_job.flags);
    m_parser->setProgressHandler([this](qint64 bytes) { emit progress(bytes, m_expected); });
    m_bodyStarted = true;
    // The bar starts again for each page rather than showing the last page's end.
    emit progress(0, m_expected);
    armWatchdog(m_limits.stallTimeoutMs, QStringLiteral("接收数据超时"));
    return true;
}

void DataUpdateWorker::drain()
{
    m_drainQueued = false;
    if (!m_reply || !m_bodyStarted)
        return;
    char piece[kReadPiece];
    qint64 budget = kDrainPerTurn;
    bool wantsMore = m_parser->wantsMore();
    bool readAny = false;
    while (wantsMore && budget > 0) {
        const qint64 got = m_reply->read(piece, kReadPiece);
        if (got <= 0)
            break;
        readAny = true;
        m_received += got;
        budget -= got;
        if (m_received > m_limits.maxBodyBytes) {
            failSource(QStringLiteral("页面超过 %1 字节").arg(m_limits.maxBodyBytes));
            return;
        }
        wantsMore = m_parser->feed(QByteArrayView(piece, got));
    }
    if (readAny)
        armWatchdog(m_limits.stallTimeoutMs, QStringLiteral("接收数据超时"));
    if (wantsMore && m_reply->bytesAvailable() > 0) {
        if (!m_drainQueued) {
            m_drainQueued = true;
            QMetaObject::invokeMethod(
                this, [this] { drain(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (m_replyFinished || !wantsMore)
        completeSource();
}

void DataUpdateWorker::completeSource()
{
    // A server that closes the connection early may still end the reply without an error; a body shorter than
    // its Content-Length is a broken transfer, not a page that holds no more draws.
    if (m_parser->wantsMore() && m_announced >= 0 && m_received < m_announced) {
        failSource(QStringLiteral("与服务器的连接被异常终止"));
        return;
    }
    m_parser->finish();
    const int count = m_parser->count();
    emit logAppended(count >= 1 ? QStringLiteral("读取数据 %1 期！\r\n").arg(count) : QStringLiteral("没有更新！\r\n"));
    emit sourceDone(count);
    dropReply();
    ++m_slot;
    QMetaObject::invokeMethod(
        this, [this] { startNextSource(); }, Qt::QueuedConnection);
}

void DataUpdateWorker::failSource(const QString& text)
{
    // Draws merged before the failure stay in the list, so they count in the total.
    const int count = m_parser ? m_parser->count() : 0;
    QString oneLine = text;
    oneLine.replace(u'\n', u' ');
    emit logAppended(QStringLiteral("连接失败： ") + oneLine + QStringLiteral("\r\n"));
    if (count > 0)
        emit sourceDone(count);
    dropReply();
    ++m_slot;
    QMetaObject::invokeMethod(
        this, [this] { startNextSource(); }, Qt::QueuedConnection);
}

void DataUpdateWorker::dropReply()
{
    if (m_watchdog)
        m_watchdog->stop();
    m_parser.reset();
    m_format.reset();
    m_bodyStarted = false;
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        // Deleting the reply ends its transfer. abort() would report an error of its own, a second one for a reply
        // whose error (a 404 page, a refused or broken connection) is already set or still on its way from the
        // network thread; Qt refuses that second error with a warning.
        reply->deleteLater();
    }
}

void DataUpdateWorker::dropConnection()
{
    if (m_network) {
        m_network->deleteLater();
        m_network = nullptr;
    }
}

void DataUpdateWorker::skip()
{
    if (m_reply)
        failSource(QStringLiteral("操作已取消"));
    // The next source gets a connection of its own.
    dropConnection();
}

void DataUpdateWorker::finish()
{
    dropReply();
    emit logAppended(rule() + QStringLiteral("\r\n完成！"));
    m_pause->start();
}

void DataUpdateWorker::armWatchdog(int ms, const QString& failure)
{
    m_watchdogFailure = failure;
    m_watchdog->start(ms);
}

} // namespace sarvello
