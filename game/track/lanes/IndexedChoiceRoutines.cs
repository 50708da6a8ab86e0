using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Placing and removing sections. Placements run one at a time: a build
// waits while another one runs, and every way out of a build clears the
// placing flag so later placements go on.
public partial class IndexedChoice
{
    public IEnumerator BuildSectionRoutine(SectionRecord request, SectionNamePair names, int unused)
    {
        while (placing)
            yield return new WaitForEndOfFrame();
        placing = true;
        IEnumerator steps = BuildSteps(request, names);
        while (true)
        {
            bool more;
            try
            {
                more = steps.MoveNext();
            }
            catch (System.Exception e)
            {
                Debug.LogError("IndexedChoice: placing section " + names.second + " failed: " + e.Message);
                more = false;
            }
            if (!more)
                break;
            yield return steps.Current;
        }
        placing = false;
    }

    IEnumerator BuildSteps(SectionRecord request, SectionNamePair names)
    {
        bool hasRoom = liveSections.Count < LiveSectionCapacity - 1;
        GameObject artHolder = request.firstObject;
        GameObject template = request.secondObject;
        object broadcastArgument = request.broadcastArgument;
        int variant = request.variant;
        int groupValue = request.groupValue;
        yield return new WaitForEndOfFrame();

        Transform anchor = placementAnchor;
        if (artHolder == null || template == null || anchor == null)
            yield break;
        Transform templateSocket = template.transform.Find(FramedInstantiator.SocketName);
        if (templateSocket != null)
            templateSocket.parent = null;

        if (buildContainer == null)
        {
            Debug.Log("IndexedChoice: the build container is gone");
            buildContainer = new GameObject(BuildContainerName);
            DontDestroyOnLoad(buildContainer);
        }
        buildContainer.SetActive(false);
        buildContainer.transform.position = anchor.position;

        GameObject section;
        if (hasRoom)
        {
            List<Transform> detached = VariantSelector.DetachVariants(template.transform, variant);
            section = (GameObject)Instantiate(template);
            VariantSelector.ReattachVariants(template.transform, detached);
            section.name = template.name;
            section.transform.localPosition = anchor.position;
            VariantSelector.SelectVariant(section.transform, variant);
        }
        else
        {
            yield return StartCoroutine(Instantiator.InstantiateRoutine(template.transform, variant, buildContainer.transform, 4, 1, 0));
            section = buildContainer.transform.childCount > 0 ? buildContainer.transform.GetChild(0).gameObject : null;
        }
        if (section == null)
        {
            PutSocketBack(templateSocket, template);
            yield break;
        }

        section.transform.parent = null;
        section.transform.rotation = anchor.rotation;
        SectionStyles.Show(section.transform, CountLaid(template.name));
        var sectionContent = section.GetComponent<SectionContent>();
        if (sectionContent != null && LaneServices.CurrentSectionValues != null)
        {
            int[] values = LaneServices.CurrentSectionValues();
            if (values != null && values.Length >= 2)
            {
                sectionContent.definitionValueA = values[0];
                sectionContent.definitionValueB = values[1];
            }
        }
        section.name = names.second;
        section.BroadcastMessage(SectionMessage, broadcastArgument, SendMessageOptions.DontRequireReceiver);
        yield return new WaitForEndOfFrame();

        if (section == null || artHolder == null)
        {
            PutSocketBack(templateSocket, template);
            yield break;
        }
        if (templateSocket != null)
            StartCoroutine(GroupRegistry.RebuildRoutine(templateSocket, section, anchor, groupValue));
        // The rebuild copies the socket at once when the registry is idle;
        // the template gets it back for its next placement.
        PutSocketBack(templateSocket, template);
        GameObject[] split = SplitSocket(section);
        GameObject socket = split[1];
        liveSections.Add(section);
        if (socket != null)
            socket.transform.parent = sectionsRoot.transform;
        Transform nextAnchor = section.transform.Find(FramedInstantiator.AnchorName);
        placementAnchor = nextAnchor != null ? nextAnchor : anchor;
        artHolder.SetActive(false);

        while (GroupRegistry.IsBusy)
            yield return new WaitForEndOfFrame();
        buildContainer.transform.position = Vector3.zero;
        buildContainer.transform.rotation = Quaternion.identity;
        var artContent = artHolder.GetComponent<SectionContent>();
        yield return StartCoroutine(Batcher.CombineRoutine(artContent, buildContainer.transform, hasRoom));

        if (artHolder == null || section == null)
            yield break;
        artHolder.SetActive(true);
        GameObject combined = null;
        if (buildContainer.transform.childCount > 0)
        {
            Transform c = buildContainer.transform.GetChild(0);
            c.parent = null;
            c.position = anchor.position;
            c.rotation = anchor.rotation;
            c.gameObject.name = SectionNames.StripCopySuffix(c.gameObject.name);
            c.gameObject.SetActive(true);
            Transform combinedParent = section.transform.Find(SectionDisposer.CombinedParentName);
            if (combinedParent != null)
                c.parent = combinedParent;
            combined = c.gameObject;
        }
        yield return new WaitForEndOfFrame();

        if (socket != null)
        {
            socket.SetActive(true);
            socket.name = SectionNames.StripCopySuffix(socket.name);
        }
        removalRecords.Add(new SectionRecord { firstObject = combined, secondObject = section });
        pairedSockets.Add(socket);
        SplineGroup laid = section.GetComponentInChildren<SplineGroup>();
        if (laid != null)
            streamer.Add(laid);
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "IndexedChoice: placed {0} at {1:0.#}, {2} live, {3} meshes combined", section.name,
                                section.transform.position.z, liveSections.Count,
                                combined != null ? combined.transform.childCount : 0));
    }

    static void PutSocketBack(Transform templateSocket, GameObject template)
    {
        if (templateSocket != null && template != null)
            templateSocket.parent = template.transform;
    }

    public IEnumerator RemoveSectionRoutine(GameObject section)
    {
        if (section != null)
        {
            var content = section.GetComponent<SectionContent>();
            if (content != null)
                DestroyImmediate(content);
        }
        SectionRecord found = null;
        for (int i = 0; i < removalRecords.Count;)
        {
            SectionRecord record = removalRecords[i];
            if (record.secondObject != null && record.secondObject == section)
            {
                found = record;
                removalRecords.RemoveAt(i);
                break;
            }
            if (record.firstObject == null || record.secondObject == null)
                removalRecords.RemoveAt(i);
            else
                ++i;
        }
        string nameA = null;
        string nameB = null;
        if (found != null)
        {
            nameA = found.firstObject != null ? found.firstObject.name.ToLowerInvariant() : null;
            nameB = found.secondObject.name.ToLowerInvariant();
        }
        var collected = new List<Transform>();
        yield return StartCoroutine(Disposer.CollectRoutine(section, collected));
        yield return StartCoroutine(Disposer.ReleaseListRoutine(collected));
        collected.Clear();
        if (section != null)
            Destroy(section);
        yield return new WaitForEndOfFrame();

        if (found == null)
        {
            Debug.Log("IndexedChoice: no removal record for " + (section != null ? section.name : "a removed section"));
            yield break;
        }
        ReleaseName(nameA);
        ReleaseName(nameB);
    }

    // How many times the piece was laid before this time.
    int CountLaid(string pieceName)
    {
        int count;
        timesLaid.TryGetValue(pieceName, out count);
        timesLaid[pieceName] = count + 1;
        return count;
    }

    // The last section that counted a name releases its bundle.
    void ReleaseName(string name)
    {
        if (name == null)
            return;
        int count;
        if (!nameCounts.TryGetValue(name, out count))
        {
            Debug.Log("IndexedChoice: no count for " + name);
            return;
        }
        --count;
        if (count > 0)
        {
            nameCounts[name] = count;
            return;
        }
        nameCounts.Remove(name);
        if (LaneServices.UnloadBundle != null)
            LaneServices.UnloadBundle(name, true);
    }
}
