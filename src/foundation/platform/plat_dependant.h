#pragma once

#include "platform/runtime/io/text_streams.h"
#include "platform/runtime/threads/locked.h"

namespace qx::Quarrix::PlatExt {

/// The platform services that the whole client shares. Any thread may call them.
class REFLECT PlatDependant {
public:
    /// Shared between background work and whoever watches it. `Done` is written last.
    class REFLECT WRAPPED TaskProgress final : public Object {
    public:
        std::atomic<int> Length = 0;
        /// 0 while it is not known.
        std::atomic<int> Total = 0;
        std::atomic<bool> Done = false;
        Locked<std::optional<std::string>> Error;
        Locked<Action<>> OnCancel;

        void Cancel() const { OnCancel.Get().Raise(); }
    };
    using DownloadDone = Action<Ref<TaskProgress>>;

    /// Sets the logger's switches from "GlogCtrl.txt" of the persistent data folder, once.
    static void Init();
    /// Only the value "1" turns a switch on. An unknown key or an empty value changes nothing.
    static void SetGLogProperty(std::string_view key, std::string_view value);

    // A failure of these is logged, and gives none, false or nothing.
    static Ref<Stream> OpenRead(const std::string& path);
    static Ref<StreamReader> OpenReadText(const std::string& path);
    /// Without the flag the folder is made only after a first attempt has failed.
    static Ref<Stream> OpenAppend(const std::string& path, bool isCheckAndCreateDir);
    static Ref<StreamWriter> OpenAppendText(const std::string& path, bool isCheckAndCreateDir);
    /// Always an empty file.
    static Ref<Stream> OpenWrite(const std::string& path, bool isCheckAndCreateDir);
    static Ref<StreamWriter> OpenWriteText(const std::string& path);
    static void CreateFolder(const std::string& path);
    static void DeleteFile(const std::string& path);
    static bool IsFileExist(const std::string& path);
    /// A folder's own files come before those of its sub-folders.
    static Array<std::string> GetAllFiles(const std::string& dir);
    static bool IsFileSameName(const std::string& src, const std::string& dst);

    // These pass a failure on.
    static void CopyTo(const Ref<Stream>& src, const Ref<Stream>& dst);
    /// A source that cannot be opened is only logged.
    static void CopyFile(const std::string& src, const std::string& dst);
    /// An existing target is replaced, and left alone when the move fails.
    static void MoveFile(const std::string& src, const std::string& dst);

    /// Runs the work on the thread pool. An error that escapes it is logged and becomes the record's Error.
    static Ref<TaskProgress> RunBackground(const Action<Ref<TaskProgress>>& work);

    /// Downloads in the background, and gives up after 15 seconds without a byte. At the end the stream is closed
    /// and `OnDone` runs, on a thread of the pool. `checktime` is how often the record is refreshed, in milliseconds.
    static Ref<TaskProgress> DownloadLargeFile(const std::string& uri, const Ref<Stream>& dst, bool rangeEnabled,
                                               const DownloadDone& OnDone, int checktime);
    static Ref<TaskProgress> DownloadLargeFile(const std::string& uri, const Ref<Stream>& dst,
                                               const DownloadDone& OnDone);
    static Ref<TaskProgress> DownloadLargeFile(const std::string& uri, const Ref<Stream>& dst);
    /// None when the file cannot be opened.
    static Ref<TaskProgress> DownloadLargeFile(const std::string& uri, const std::string& file);
    /// Continues the file when the marker "<dst>.url" names this version, and starts it afresh otherwise.
    static Ref<TaskProgress> DownloadLargeOpenAppendFile(const std::string& currTaskProgressId, const std::string& url,
                                                         const std::string& dst, std::string_view resVer,
                                                         const Action<Ref<TaskProgress>, std::string>& OnDone);

    /// AES-CBC under the key that the scripts supply; none while they supply none. A bad key or padding raises.
    static Bytes EncryptPostData(const Bytes& data, std::string_view token, uint64_t seq);
    static Bytes DecryptPostData(const Bytes& data, std::string_view token, uint64_t seq);

    static int GetFreeDiskSpace();
    /// In MiB.
    static int GetTotalMemory();
    static bool IsRunAndroidSimulator();

    static bool IsValueType(const Ref<Type>& type) { return type->IsValueType(); }
    static bool IsEnum(const Ref<Type>& type) { return type->IsEnum(); }
    static bool IsGenericType(const Ref<Type>& type) { return type->IsGenericType(); }
    static bool ContainsGenericParameters(const Ref<Type>& type) { return type->ContainsGenericParameters(); }
    static TypeCode GetTypeCode(const Type* type) { return type ? type->Code() : TypeCode::Empty; }
    static bool IsTypeIConvertible(const Type* type);
    static bool IsObjIConvertible(const Value& obj) { return IsTypeIConvertible(obj.GetType()); }
    /// The public nested types of the type and of its bases.
    static Array<const Type*> GetAllNestedTypes(const Type* type);
    static Ref<Method> GetDelegateMethod(const Ref<DelegateObject>& delegate) { return delegate->Method(); }

    static void SetVestBagQuarrixImage(bool vestBag, const Array<std::string>& keyList,
                                       const Array<std::string>& valueList);
};

}

namespace qx {
using Quarrix::PlatExt::PlatDependant;
}
