// Cloth tearing: overstretched links split a particle, overstretched tearable attachments let go.

#include "platform/physics/internal/ClothImpl.h"

#include <algorithm>

namespace platform::physics
{
bool ClothImpl::Tearable() const
{
    // With a factor below 1 even a link at its rest length, ratio 1, would count as overstretched.
    return (flags & kClothTearable) != 0 && mesh->tearable && tearFactor > 1;
}

// Attachments are tested first, and even when the cloth itself cannot tear, because they have
// their own flags and their own factor. The links are then measured once, so tears made in this
// call do not add new candidates.
void ClothImpl::Tear()
{
    if (!inWorld)
        return;
    TearAttachments();
    if (!Tearable())
        return;
    // Holds node indices and not pointers, since a split can move the node array while the list is
    // still in use.
    struct Stretched
    {
        int a, b;
        btScalar ratio;
    };
    std::vector<Stretched> stretched;
    const btSoftBody::Node* first = &body->m_nodes[0];
    for (int i = 0; i < body->m_links.size(); ++i)
    {
        const btSoftBody::Link& link = body->m_links[i];
        if (link.m_bbending || link.m_rl <= 0)
            continue;
        // A link of rest length 0.5 that is now 0.8 long has ratio 1.6: it tears with a factor of
        // 1.5, but not with 2.
        const btScalar ratio = (link.m_n[1]->m_x - link.m_n[0]->m_x).length() / link.m_rl;
        if (ratio > tearFactor)
            stretched.push_back({static_cast<int>(link.m_n[0] - first), static_cast<int>(link.m_n[1] - first), ratio});
    }
    if (stretched.empty())
        return;
    // The most stretched links tear first; every tear adds one particle while the user's buffers have room.
    std::stable_sort(stretched.begin(), stretched.end(),
                     [](const Stretched& x, const Stretched& y) { return x.ratio > y.ratio; });
    const bool updateConstants = body->m_bUpdateRtCst;
    bool tore = false;
    for (const Stretched& s : stretched)
    {
        // Checked before each split, as each one adds a node. Reaching the limit ends the tearing
        // for this call.
        if (static_cast<std::uint32_t>(body->m_nodes.size()) >= meshData.maxVertices)
            break;
        const btSoftBody::Node* a = &body->m_nodes[s.a];
        const btSoftBody::Node* b = &body->m_nodes[s.b];
        // An earlier split in this loop may have given one end of this link to a new particle, so
        // the pair is looked up again. If no stretch link joins the two any more, the entry is
        // skipped.
        bool linked = false;
        for (int i = 0; i < body->m_links.size() && !linked; ++i)
        {
            const btSoftBody::Link& link = body->m_links[i];
            linked =
                !link.m_bbending && ((link.m_n[0] == a && link.m_n[1] == b) || (link.m_n[0] == b && link.m_n[1] == a));
        }
        // The second end is tried only when the first cannot be split, so one entry adds at most
        // one particle.
        if (linked && (SplitParticle(s.a, s.b) || SplitParticle(s.b, s.a)))
            tore = true;
    }
    if (!tore)
        return;
    // Bullet would measure every rest length again from the stretched cloth; only the constants follow.
    body->m_bUpdateRtCst = updateConstants;
    // Splitting changed inverse masses, from which Bullet derives the link constants, so they must
    // be computed again.
    body->updateLinkConstants();
    body->updateArea();
    trianglesChanged = true;
}

// Splits a particle across the stretched link to another: the faces on that
// link's side of the plane through the particle go to a new particle, which
// takes half of its mass.
bool ClothImpl::SplitParticle(int particle, int toward)
{
    btAlignedObjectArray<btSoftBody::Node>& nodes = body->m_nodes;
    const btVector3 origin = nodes[particle].m_x;
    const btVector3 direction = nodes[toward].m_x - origin;
    std::vector<int> moving;
    int touching = 0;
    for (int f = 0; f < body->m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body->m_faces[f];
        if (face.m_n[0] != &nodes[particle] && face.m_n[1] != &nodes[particle] && face.m_n[2] != &nodes[particle])
            continue;
        ++touching;
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3;
        // A face whose centre lies exactly on the plane stays with the old particle. Faces are
        // collected in rising index order, which usedBy relies on.
        if ((centre - origin).dot(direction) > 0)
            moving.push_back(f);
    }
    // A split that moves no face, or all of them, would leave one of the two particles without a
    // face. Nothing has been changed yet at this point.
    if (moving.empty() || static_cast<int>(moving.size()) == touching)
        return false;

    // A full copy, because appendNode can reallocate the array and leave earlier references
    // dangling; added and kept are taken only after it.
    const btSoftBody::Node parent = nodes[particle];
    const int copy = nodes.size();
    body->appendNode(parent.m_x, 1); // may move the nodes; links and faces follow
    btSoftBody::Node& added = nodes[copy];
    btSoftBody::Node& kept = nodes[particle];
    // The fields are copied one by one: appendNode has given the new node its own leaf in Bullet's
    // node tree, which a copy of the whole struct would overwrite.
    added.m_q = parent.m_q;
    added.m_v = parent.m_v;
    added.m_vn = parent.m_vn;
    added.m_n = parent.m_n;
    // An inverse mass, so doubling it halves the mass: a particle of mass 0.2 has 5, and both
    // halves get 10, which is 0.1 each. A fixed particle has 0 and stays fixed on both sides.
    added.m_im = parent.m_im * 2;
    added.m_material = parent.m_material;
    added.index = copy;
    kept.m_im = parent.m_im * 2;
    parents.push_back(static_cast<std::uint32_t>(particle));

    // Tells whether a face on the chosen side has an edge from that side's particle to the other
    // node. It walks the sorted moving list in step with the faces, and must run after the faces
    // have been redirected.
    auto usedBy = [&](bool onMovingSide, const btSoftBody::Node* other)
    {
        std::size_t next = 0;
        for (int f = 0; f < body->m_faces.size(); ++f)
        {
            const bool isMoving = next < moving.size() && moving[next] == f;
            if (isMoving)
                ++next;
            const btSoftBody::Face& face = body->m_faces[f];
            const btSoftBody::Node* own = onMovingSide ? &added : &kept;
            const bool hasOwn = face.m_n[0] == own || face.m_n[1] == own || face.m_n[2] == own;
            if (hasOwn && isMoving == onMovingSide &&
                (face.m_n[0] == other || face.m_n[1] == other || face.m_n[2] == other))
                return true;
        }
        return false;
    };
    for (const int f : moving)
    {
        btSoftBody::Face& face = body->m_faces[f];
        // Body faces and the triangle index list describe the same cloth, so both are redirected;
        // faceTriangle gives the triangle that belongs to a face.
        const std::size_t t = static_cast<std::size_t>(faceTriangle[f]) * 3;
        for (int k = 0; k < 3; ++k)
        {
            if (face.m_n[k] == &kept)
                face.m_n[k] = &added;
            if (triangles[t + k] == static_cast<std::uint32_t>(particle))
                triangles[t + k] = static_cast<std::uint32_t>(copy);
        }
    }
    // Stretch links follow the faces; bending links through the particle would hold the tear shut.
    for (int i = body->m_links.size(); i-- > 0;)
    {
        btSoftBody::Link& link = body->m_links[i];
        const int end = link.m_n[0] == &kept ? 0 : link.m_n[1] == &kept ? 1 : -1;
        if (end < 0)
            continue;
        if (link.m_bbending)
        {
            // Going backwards makes this removal possible: the link swapped into place was already
            // visited, or is a twin that no longer touches the old particle.
            body->m_links.swap(i, body->m_links.size() - 1);
            body->m_links.pop_back();
            continue;
        }
        const btSoftBody::Node* other = link.m_n[1 - end];
        const bool stays = usedBy(false, other);
        const bool moves = usedBy(true, other);
        if (moves && !stays)
            link.m_n[end] = &added;
        else if (moves && stays)
        {
            // An edge with faces on both sides needs a link for each. It is copied before
            // push_back, which may reallocate the array that the reference points into.
            btSoftBody::Link twin = link;
            twin.m_n[end] = &added;
            body->m_links.push_back(twin);
        }
    }
    return true;
}

void ClothImpl::TearAttachments()
{
    const bool tearablePins = std::any_of(pins.begin(), pins.end(), [](const Pin& pin) { return pin.tearable; });
    const bool tearableAnchors = std::find(anchorTearable.begin(), anchorTearable.end(), true) != anchorTearable.end();
    if ((!tearablePins && !tearableAnchors) || attachmentTearFactor <= 1)
        return;
    // The most a link of each particle is stretched.
    std::vector<btScalar> stretch(body->m_nodes.size(), 0);
    const btSoftBody::Node* first = &body->m_nodes[0];
    for (int i = 0; i < body->m_links.size(); ++i)
    {
        const btSoftBody::Link& link = body->m_links[i];
        if (link.m_bbending || link.m_rl <= 0)
            continue;
        const btScalar ratio = (link.m_n[1]->m_x - link.m_n[0]->m_x).length() / link.m_rl;
        for (const btSoftBody::Node* node : link.m_n)
        {
            btScalar& most = stretch[node - first];
            most = std::max(most, ratio);
        }
    }
    // A particle without stretch links keeps the value 0, so its pin holds.
    std::erase_if(pins, [&](const Pin& pin) { return pin.tearable && stretch[pin.node] > attachmentTearFactor; });
    for (int i = body->m_anchors.size(); i-- > 0;)
    {
        btSoftBody::Node* node = body->m_anchors[i].m_node;
        if (!anchorTearable[i] || stretch[node - first] <= attachmentTearFactor)
            continue;
        node->m_battach = 0;
        const int last = body->m_anchors.size() - 1;
        body->m_anchors.swap(i, last);
        body->m_anchors.pop_back();
        // anchorTearable runs parallel to m_anchors, so it gets the same swap and pop; otherwise
        // the flags would belong to the wrong anchors.
        anchorTearable[i] = anchorTearable[last];
        anchorTearable.pop_back();
    }
}

} // namespace platform::physics
