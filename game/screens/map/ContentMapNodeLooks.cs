using OrvexEngine;

// The node's looks: which marker shows, with which shader, and what its
// button does.
public sealed partial class ContentMapNode
{
    void ShowLook(Look look)
    {
        Component marker;
        UIItem button;
        System.Action<UIItem> handler;
        switch (look)
        {
        case Look.B: raceMode = 8; marker = partB; button = buttonB; handler = OnRaceButtonA; break;
        case Look.A1: raceMode = 6; marker = partA; button = buttonA; handler = OnRaceButtonB; break;
        case Look.A2: raceMode = 5; marker = partA; button = buttonA; handler = OnRaceButtonB; break;
        case Look.A3:
            raceMode = 6;
            marker = partA;
            button = buttonA;
            handler = definition.Type == ContentDefinitionType.ButtonB ? (System.Action<UIItem>)OnRaceButtonB : OnRaceButtonA;
            break;
        default: raceMode = 6; marker = partC; button = buttonC; handler = OnRaceButtonA; break;
        }
        bool locked = IsShownLocked();
        SetShader(marker, !locked);
        if (!locked)
        {
            if (button != null)
                button.onClick = handler;
        }
        else
        {
            EventBus.Broadcast(ButtonStateEvent, button, DisabledStateName);
        }
        if (marker != null)
        {
            if (look == Look.A1 || look == Look.A2 || look == Look.A3)
                SelectStyle(definition.StyleName, look == Look.A3 ? defaultStyleB : defaultStyleA, ShaderOf(marker));
            marker.gameObject.SetActive(true);
            SetHighlightA(IsNodeAvailable());
        }
        ShowObjectivePips();
        if ((look == Look.A3 || look == Look.C) && unlockedExtra != null && !locked)
            unlockedExtra.SetActive(true);
    }

    // Always drawn locked, yet its button opens the definition's screen.
    void ShowTypeSix()
    {
        if (buttonA != null)
            buttonA.onClick = b => StartCoroutine(OpenDefinitionScreen());
        if (partA != null)
        {
            SetShader(partA, false);
            EventBus.Broadcast(ButtonStateEvent, buttonA, DisabledStateName);
            SelectStyle(definition.StyleName, defaultStyleA, ShaderOf(partA));
            partA.gameObject.SetActive(true);
        }
        SetActive(pipRoot, false);
        SetActive(typeSixExtra, true);
    }

    // A newly unlocked gate stays closed until its opening plays (or the
    // configured gate's button is used).
    void ShowGate()
    {
        if (gate == null)
            return;
        // Once per node: a refresh sets the node up again and must not play
        // the opening twice.
        if (!listensForGate)
        {
            EventBus.AddListener(GateEvent, this, OnGateEvent);
            listensForGate = true;
        }
        int state = Catalog.GetState(definition, false);
        if (state == 2 || MapNodeServices.RevealAll)
        {
            ParentAttachmentUnderGate();
            gate.SetActive(false);
        }
        else if (state == 0)
        {
            gate.SetActive(true);
            if (gateButton != null)
                gateButton.onClick = b => StartCoroutine(OpenDefinitionScreen());
            EventBus.Broadcast(ButtonStateEvent, gateButton, DisabledStateName);
            ParentAttachmentUnderGate();
        }
        else
        {
            gate.SetActive(true);
            if (IsConfiguredGate() && gateButton != null)
                gateButton.onClick = b => StartCoroutine(OpenDefinitionScreen());
            ParentAttachmentUnderGate();
        }
        if (gateUnlockableMarker != null)
            gateUnlockableMarker.SetActive(MapNodeServices.RevealAll || Catalog.IsUnlockable(definition, true));
    }

    bool listensForGate;

    bool IsConfiguredGate()
    {
        string id;
        GameConfig.TryGetString(ConfiguredGateKey, out id, string.Empty);
        return string.Equals(id, definition.Id, System.StringComparison.Ordinal);
    }

    void ParentAttachmentUnderGate()
    {
        if (attachment != null)
            attachment.transform.parent = gate.transform;
    }

    static void SetShader(Component marker, bool unlocked)
    {
        Renderer renderer = marker != null ? marker.GetComponent<Renderer>() : null;
        if (renderer == null)
            return;
        Shader shader = Shader.Find(unlocked ? UnlockedShaderName : LockedShaderName);
        if (shader != null)
            renderer.material.shader = shader;
    }

    static Shader ShaderOf(Component marker)
    {
        Renderer renderer = marker.GetComponent<Renderer>();
        return renderer != null ? renderer.material.shader : null;
    }

    // The last style object named like the style shows; none shows the default.
    void SelectStyle(string name, GameObject fallback, Shader shader)
    {
        GameObject chosen = null;
        if (!string.IsNullOrEmpty(name))
        {
            foreach (var entry in styleMap)
            {
                if (entry.Value == null)
                    continue;
                bool match = entry.Key == name;
                entry.Value.SetActive(match);
                if (match)
                    chosen = entry.Value;
            }
        }
        if (chosen == null)
        {
            chosen = fallback;
            SetActive(fallback, true);
        }
        else
        {
            SetActive(fallback, false);
        }
        Renderer renderer = chosen != null ? chosen.GetComponent<Renderer>() : null;
        if (renderer != null && shader != null)
            renderer.material.shader = shader;
    }

    void ShowObjectivePips()
    {
        if (pipRoot == null)
            return;
        pipRoot.SetActive(true);
        int done = Catalog.GetCompletedObjectiveCount(definition);
        for (int i = 0; i < done && i < pips.Count; ++i)
            SetActive(pips[i], true);
    }

    void FaceLinkedPoint()
    {
        if (facingTarget == null)
        {
            IMapNodeServices services = MapNodeServices.Current;
            facingTarget = services != null ? services.FindMapPoint(linkedDefinition) : null;
            if (facingTarget == null)
            {
                Debug.LogError("ContentMapNode: no map point for '" + linkedDefinition.Id + "'");
                return;
            }
        }
        Renderer renderer = partB.GetComponent<Renderer>();
        Transform marker = renderer != null ? renderer.transform : partB.transform;
        Vector3 direction = facingTarget.position - marker.position;
        direction.y = 0f;
        direction = Vector3.Normalize(direction);
        marker.localRotation = Quaternion.LookRotation(direction, Vector3.up) * Quaternion.AngleAxis(yawOffset, Vector3.up);
    }
}
