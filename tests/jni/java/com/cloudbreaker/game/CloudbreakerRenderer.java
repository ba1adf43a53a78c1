package com.cloudbreaker.game;

/** The host renderer's side of the surface-creation entry point. */
public class CloudbreakerRenderer {
    public native void nativeInit(int width, int height);
}
