package com.cloudbreaker.game;

/** Looks into the native library so the test can see what a call did. */
final class JniProbe {
    private JniProbe() {}

    static native int onLoadVersion();
    static native boolean keptTheJavaVM();
    static native void prepare(String writableDir);
    static native long applicationId();
    static native long runningSceneId();
    static native int winWidth();
    static native int notificationCount(String name);
    static native void cacheTexture(String name);
    static native int imageLoads();
}
