package com.cloudbreaker.game;

/**
 * Loads the game library in a real JVM and calls its entry points the way
 * the phone's host does: the first surface launches the game, the second
 * only reloads what the surface held.
 */
public final class EntryPointsTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAILED: ") + what);
        if (!ok) failures++;
    }

    public static void main(String[] args) {
        System.loadLibrary("cloudbreaker_probe");
        check(JniProbe.keptTheJavaVM(), "the load hook kept the virtual machine for the host bridge");
        check(JniProbe.onLoadVersion() == 0x00010004, "JNI_OnLoad asks for JNI version 1.4");

        JniProbe.prepare(args[0]);
        CloudbreakerRenderer renderer = new CloudbreakerRenderer();
        check(JniProbe.applicationId() == 0, "no application before the first surface");

        renderer.nativeInit(720, 1280);
        long app = JniProbe.applicationId();
        long scene = JniProbe.runningSceneId();
        check(app != 0, "the first surface created the application");
        check(scene != 0, "the first surface launched a scene");
        check(JniProbe.winWidth() == 480, "the design surface is 480 points wide");
        check(JniProbe.notificationCount("event_come_to_foreground") == 0, "no notification at launch");

        JniProbe.cacheTexture("menu_ui01.jpg");
        int loads = JniProbe.imageLoads();
        renderer.nativeInit(720, 1280);
        check(JniProbe.applicationId() == app, "the second surface made no second application");
        check(JniProbe.runningSceneId() == scene, "the running scene is untouched");
        check(JniProbe.imageLoads() > loads, "the second surface reloaded the cached textures");
        check(JniProbe.notificationCount("event_come_to_foreground") == 1,
              "the second surface posted event_come_to_foreground");

        System.out.println(failures == 0 ? "1 passed, 0 failed" : "0 passed, 1 failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
