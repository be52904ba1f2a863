/*
 * Builds the Java objects that desktop code can call in place of Android's, each with its methods
 * defined as C++ functions under a name and an argument count. Reading a file takes two of them:
 * the FileReader's constructor opens the stream and stores it in a field, and the BufferedReader's
 * takes it from there. The rest answer from the operating system or with fixed values.
 */
#include "platform/android/desktop_classes.h"

#include "platform/engine/frame/application.h"
#include "platform/runtime/io/text_streams.h"

#include <filesystem>

namespace qx::Android {

namespace {

using Arguments = JavaObject::Arguments;

Ref<JavaObject> WithMethod(const char* className, const char* name, size_t argumentCount, JavaObject::Method method) {
    return New<JavaObject>(className)->Define(name, argumentCount, std::move(method));
}

Value NewFileReader(Arguments arguments) {
    const auto reader = New<StreamReader>(New<FileStream>(arguments[0].AsString(), FileMode::Read));
    return New<JavaObject>("java.io.FileReader")->SetField("in", reader);
}

Value NewBufferedReader(Arguments arguments) {
    // The first argument must be an object from NewFileReader, whose "in" field holds the stream.
    // The second, the buffer size in Java, is ignored.
    const auto reader = TryCast<JavaObject>(arguments[0])->GetField("in").As<Ref<StreamReader>>();
    // Both methods hold the reader, so the stream outlives the FileReader object.
    return New<JavaObject>("java.io.BufferedReader")
        ->Define("readLine", 0, [reader](Arguments) { return Value(reader->ReadLine()); })
        ->Define("close", 0, [reader](Arguments) { return reader->Close(), Value(); });
}

/// In MiB.
Value FreeDiskSpace(Arguments) {
    // Counts what an unprivileged process may use; 5,368,709,120 free bytes give 5120.
    return static_cast<int64_t>(std::filesystem::space(Engine::Application::persistentDataPath()).available >> 20);
}

Value PackageManager(Arguments) {
    return WithMethod("android.content.pm.PackageManager", "hasSystemFeature", 1, [](Arguments arguments) -> Value {
        // The camera flash is the one feature reported as present.
        return arguments[0].AsString() == "android.hardware.camera.flash";
    });
}

Value SystemProperty(Arguments arguments) {
    // Another property gives an empty string and not an error.
    return arguments[0].AsString() == "ro.hardware" ? "desktop" : "";
}

}

std::vector<Ref<JavaObject>> DesktopClasses() {
    // The package manager is built anew at each call of getPackageManager.
    const Ref<JavaObject> activity = WithMethod("android.app.Activity", "getPackageManager", 0, PackageManager);
    return {
        New<JavaObject>(playerClass)->SetField("currentActivity", activity),
        WithMethod("java.io.FileReader", Java::constructor, 1, NewFileReader),
        WithMethod("java.io.BufferedReader", Java::constructor, 2, NewBufferedReader),
        WithMethod("android.os.SystemProperties", "get", 1, SystemProperty),
        WithMethod("com.quarrix.luaext.AndroidDeviceInfo", "GetFreeDiskSpace", 0, FreeDiskSpace),
    };
}

}
