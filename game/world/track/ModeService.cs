using System;
using OrvexEngine;

// The track's mode service: a screen hands it a mode and the step to run
// once that mode is ready. The special mode is ready on the frame after it
// was asked for; its step then runs once, with the target and argument the
// scene gives. Other modes only keep their step.
public sealed class ModeService : SingletonBehaviour<ModeService>, IModeService
{
    public const int SpecialMode = 3;

    public int readyTarget;
    public string readyArgument = "";

    Action<int, object> callback;
    int requestedMode;
    bool preparing;

    public Action<int, object> StoredCallback
    {
        get { return callback; }
    }

    public bool IsPreparing
    {
        get { return preparing; }
    }

    public override void Awake()
    {
        base.Awake();
        if (Instance == this)
            ModeLaunchScreen.modeService = this;
    }

    public override void OnDestroy()
    {
        if (ReferenceEquals(ModeLaunchScreen.modeService, this))
            ModeLaunchScreen.modeService = null;
        base.OnDestroy();
    }

    public void Prepare(int mode, Action<int, object> onReady)
    {
        callback = onReady;
        requestedMode = mode;
        preparing = mode == SpecialMode;
        Debug.Log("ModeService: preparing mode " + mode);
    }

    public void Update()
    {
        if (!preparing)
            return;
        preparing = false;
        Action<int, object> ready = callback;
        callback = null;
        Debug.Log("ModeService: mode " + requestedMode + " is ready");
        if (ready != null)
            ready(readyTarget, readyArgument);
    }
}
