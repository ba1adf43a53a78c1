// Native side of the JVM test's probe: reads the engine's state for the
// Java program and counts the pictures the render device loads.
#include "engine/Application.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Layer.hpp"
#include "engine/NotificationCenter.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Texture.hpp"

#include "HostBridge.hpp"
#include "StubRenderDevice.hpp"

#include <jni.h>

#include <cstdint>
#include <string>

namespace {

// Lives as long as the library, so the pointer that prepare hands to the director does not dangle.
// Its load counter runs on across calls; nothing here resets it.
cbtest::StubRenderDevice g_device;

std::string toString(JNIEnv* env, jstring text)
{
    // The characters belong to the VM until they are released, so they are copied out first.
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

} // namespace

extern "C" {

// Calls the load hook by hand and passes on the JNI version it returns. The VM finds these
// functions by package, class and method name, so renaming either side breaks the link.
JNIEXPORT jint JNICALL Java_com_cloudbreaker_game_JniProbe_onLoadVersion(JNIEnv* env, jclass)
{
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return JNI_OnLoad(vm, nullptr);
}

JNIEXPORT jboolean JNICALL Java_com_cloudbreaker_game_JniProbe_keptTheJavaVM(JNIEnv* env, jclass)
{
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return hostJavaVM() == vm;
}

JNIEXPORT void JNICALL Java_com_cloudbreaker_game_JniProbe_prepare(JNIEnv* env, jclass, jstring writableDir)
{
    // Has to run before cacheTexture if g_device is to count the loads.
    auto& director = engine::Director::instance();
    director.setRenderDevice(&g_device);
    director.fileUtils().setWritablePath(toString(env, writableDir));
}

JNIEXPORT jlong JNICALL Java_com_cloudbreaker_game_JniProbe_applicationId(JNIEnv*, jclass)
{
    // The address serves only as an identity for Java to compare. An equal number proves the same
    // object only while that object lives, since memory can be reused.
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(engine::Application::instance()));
}

JNIEXPORT jlong JNICALL Java_com_cloudbreaker_game_JniProbe_runningSceneId(JNIEnv*, jclass)
{
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(engine::Director::instance().getRunningScene()));
}

JNIEXPORT jint JNICALL Java_com_cloudbreaker_game_JniProbe_winWidth(JNIEnv*, jclass)
{
    // The cast drops any fraction of the width.
    return static_cast<jint>(engine::Director::instance().getWinSize().width);
}

JNIEXPORT jint JNICALL Java_com_cloudbreaker_game_JniProbe_notificationCount(JNIEnv* env, jclass, jstring name)
{
    return static_cast<jint>(engine::Director::instance().notificationCenter().postCount(toString(env, name)));
}

JNIEXPORT void JNICALL Java_com_cloudbreaker_game_JniProbe_cacheTexture(JNIEnv* env, jclass, jstring name)
{
    engine::Director::instance().textureCache().addImage(toString(env, name));
}

JNIEXPORT jint JNICALL Java_com_cloudbreaker_game_JniProbe_imageLoads(JNIEnv*, jclass)
{
    return g_device.imageLoads;
}

} // extern "C"
