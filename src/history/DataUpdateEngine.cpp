#include "history/DataUpdateEngine.h"

#include "core/DataFile.h"
#include "core/GbkText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <utility>

namespace sarvello {

DataUpdateEngine::DataUpdateEngine(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<std::vector<sarvello::NUMSTRUCT>>();
}

DataUpdateEngine::~DataUpdateEngine()
{
    stopWorker();
}

void DataUpdateEngine::start()
{
    if (m_thread)
        return;
    emit logAppended(QStringLiteral("连接网络，自动更新数据...\r\n"));
    m_thread = new QThread;
    m_worker = new DataUpdateWorker(m_limits);
    m_worker->moveToThread(m_thread);
    QThread* owner = thread();
    connect(
        m_thread, &QThread::finished, m_worker, [worker = m_worker, owner] { worker->shutdown(owner); },
        Qt::DirectConnection);
    connect(m_worker, &DataUpdateWorker::logAppended, this, &DataUpdateEngine::logAppended, Qt::QueuedConnection);
    connect(m_worker, &DataUpdateWorker::progress, this, &DataUpdateEngine::onProgress, Qt::QueuedConnection);
    connect(
        m_worker, &DataUpdateWorker::sourceDone, this,
        [this](int count) {
            m_total += count;
            m_currentCount += count;
        },
        Qt::QueuedConnection);
    connect(m_worker, &DataUpdateWorker::typeDone, this, &DataUpdateEngine::onTypeDone, Qt::QueuedConnection);
    connect(
        m_worker, &DataUpdateWorker::finished, this,
        [this] {
            if (!m_thread)
                return;
            stopWorker();
            emit finished();
        },
        Qt::QueuedConnection);
    m_thread->start();
    emit progressChanged(0);
    nextType();
}

void DataUpdateEngine::onProgress(qint64 bytes, qint64 expected)
{
    // A length of 0 (an empty page or a server that says so) must not divide by zero; the bar stops at 100.
    const qint64 percent = expected > 0 ? bytes * 100 / expected : 100;
    emit progressChanged(static_cast<int>(std::min<qint64>(percent, 100)));
}

void DataUpdateEngine::onTypeDone(const std::vector<NUMSTRUCT>& draws)
{
    if (!m_thread || m_finishing)
        return;
    m_draws = draws;
    nextType();
}

void DataUpdateEngine::nextType()
{
    if (m_hasCurrent && m_mode == Mode::File && m_currentCount > 0) {
        // Written aside and then put in place; the file's update sources stay byte for byte.
        QString detail;
        const QString error = updateDrawsInFile(m_current.path, m_current.type, m_draws, &detail);
        if (!error.isEmpty()) {
            emit logAppended(QStringLiteral("写入数据文件失败： %1\r\n").arg(error)
                + (detail.isEmpty() ? QString() : detail + QStringLiteral("\r\n")));
        }
    }
    m_hasCurrent = false;
    UpdateJob job;
    while (!m_queue.empty()) {
        const UpdateEntry entry = m_queue.front();
        m_queue.pop_front();
        if (!loadType(entry, job))
            continue; // a file that cannot be read is skipped without a message
        m_current = entry;
        m_hasCurrent = true;
        m_currentCount = 0;
        if (m_mode == Mode::File)
            m_draws = job.draws;
        else
            job.draws = m_draws;
        emit logAppended(QString(60, u'-') + QStringLiteral("\r\n更新彩票类型 [ %1 ]\r\n").arg(typeName(entry.type)));
        emit progressChanged(0);
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, job = std::move(job)]() mutable { worker->processType(std::move(job)); },
            Qt::QueuedConnection);
        return;
    }
    if (m_mode == Mode::File)
        m_draws.clear();
    m_finishing = true;
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->finish(); }, Qt::QueuedConnection);
}

bool DataUpdateEngine::loadType(const UpdateEntry& entry, UpdateJob& job)
{
    QFile file(entry.path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    DataFileReader reader(file);
    TYPESTRUCT stored{};
    if (!reader.readHeader(stored))
        return false;
    TYPESTRUCT copy = stored;
    job = UpdateJob{};
    if (!reader.readUpdateSources(copy, job.sources))
        return false;
    // A damaged draw block would be written back short: such a type is not updated.
    if (m_mode == Mode::File && (!reader.readDraws(stored, job.draws) || reader.hasError()))
        return false;
    job.type = entry.type;
    job.baseDir = QFileInfo(entry.path).absolutePath();
    job.flags = deriveKindFlags(entry.type.kind, m_openTypeFlags);
    return true;
}

void DataUpdateEngine::skip()
{
    if (m_worker)
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->skip(); }, Qt::QueuedConnection);
}

void DataUpdateEngine::close()
{
    if (!m_thread)
        return;
    stopWorker();
    emit finished();
}

void DataUpdateEngine::stopWorker()
{
    if (!m_thread)
        return;
    QThread* thread = std::exchange(m_thread, nullptr);
    DataUpdateWorker* worker = std::exchange(m_worker, nullptr);
    m_finishing = true;
    thread->requestInterruption();
    thread->quit();
    thread->wait();
    // The worker handed itself back to this thread as its thread ended. In collect mode the draws it merged so far
    // are kept, also those of a source cut short.
    if (m_mode == Mode::Collect && m_hasCurrent)
        m_draws = worker->takeDraws();
    m_hasCurrent = false;
    // Log lines and counts the worker sent before it stopped still arrive; the type it was on is not written.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    delete worker;
    delete thread;
}

} // namespace sarvello
